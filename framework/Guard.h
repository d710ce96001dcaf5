#pragma once

// Every event handler of the module runs through this guard, so that no exception ever crosses Qt's event
// loop. A silent Abort ends the user's action quietly (a field check already told the user why); any
// other exception goes to the application-wide handler, which the module replaces with the error dialog
// once the host has synchronised its session.
//
// Connect signals with connectGuarded instead of QObject::connect, and wrap the body of every event
// handler override (keyPressEvent, showEvent, closeEvent, ...) in guarded([&] { ... }).

#include "framework/Abort.h"

#include <QObject>
#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qalta {

using UnhandledErrorHandler = std::function<void(const std::exception&)>;

// Installs the application-wide handler; an empty function restores the default (a plain critical
// message through the message service).
void setUnhandledErrorHandler(UnhandledErrorHandler handler);

// Hands an escaped exception to the application-wide handler. Never throws: a handler that fails falls
// back to the default message, and a failing default is dropped.
void reportUnhandledError(const std::exception& error) noexcept;
// The same for an exception that is not a std::exception.
void reportUnknownError() noexcept;

template <class F> void guarded(F&& action) noexcept {
    try {
        std::invoke(std::forward<F>(action));
    } catch (const Abort&) {
        // The action ended on purpose; whoever aborted it has already spoken to the user.
    } catch (const std::exception& error) {
        reportUnhandledError(error);
    } catch (...) {
        reportUnknownError();
    }
}

namespace detail {

template <class F, class Tuple, std::size_t... I>
constexpr bool invocableWithPrefix(std::index_sequence<I...>) {
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>&...>;
}

template <class F, class Tuple, std::size_t... I>
void invokeWithPrefix(F& f, Tuple& args, std::index_sequence<I...>) {
    std::invoke(f, std::get<I>(args)...);
}

// Calls f with the longest leading part of the signal's arguments that it accepts, the way Qt lets a
// slot take fewer arguments than its signal.
template <std::size_t N, class F, class Tuple> void invokeLeading(F& f, Tuple& args) {
    if constexpr (invocableWithPrefix<F, Tuple>(std::make_index_sequence<N>{}))
        invokeWithPrefix(f, args, std::make_index_sequence<N>{});
    else if constexpr (N > 0)
        invokeLeading<N - 1>(f, args);
    else
        static_assert(N > 0, "the slot accepts none of the signal's arguments");
}

template <class Signal> struct SignalTraits;
template <class C, class R, class... Args> struct SignalTraits<R (C::*)(Args...)> {
    template <class F> static auto wrap(F f) {
        return [f = std::move(f)](Args... args) mutable {
            guarded([&] {
                std::tuple<std::decay_t<Args>...> values(args...);
                invokeLeading<sizeof...(Args)>(f, values);
            });
        };
    }
};
template <class C, class R, class... Args>
struct SignalTraits<R (C::*)(Args...) const> : SignalTraits<R (C::*)(Args...)> {};

template <class Receiver, class Slot> auto bindSlot(Receiver* receiver, Slot slot) {
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return [receiver, slot](auto&&... args) -> decltype(std::invoke(
                                                    slot, receiver, std::forward<decltype(args)>(args)...)) {
            return std::invoke(slot, receiver, std::forward<decltype(args)>(args)...);
        };
    else
        return slot;
}

} // namespace detail

// QObject::connect with the slot running inside guarded(): the receiver is the connection's context (the
// connection goes with it); the slot is a member function of the receiver or any callable, and may take
// the leading part of the signal's arguments.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection) {
    auto wrapped = detail::SignalTraits<Signal>::wrap(detail::bindSlot(receiver, std::move(slot)));
    return QObject::connect(sender, signal, receiver, std::move(wrapped), type);
}

} // namespace qalta
