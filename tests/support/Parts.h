#pragma once

// A window's parts as the user and the host know them: by their object names. The windows keep their
// widgets and queries to themselves; a test finds them the way Qt finds any named child, so a renamed
// or missing part fails the test that needs it.
//
//     PART(console, Edit1)->text()         a widget of the window's form, typed as the form declares it
//     child<db::DataSet>(console, "Q_Solicitacao_Compra").recordCount()   any other named object

#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace qalta::test {

inline const QObject& windowOf(const QObject& window) {
    return window;
}
inline const QObject& windowOf(const QObject* window) {
    return *window;
}
template <class Window> const QObject& windowOf(const std::unique_ptr<Window>& window) {
    return *window;
}

// The named object of the window, of type T; throws (failing the test) when there is none. A widget is
// one of the window itself, not of a dialog the window owns.
template <class T, class Window> T& child(const Window& window, const char* name) {
    const QObject& owner = windowOf(window);
    for (T* found : owner.template findChildren<T*>(QString::fromLatin1(name))) {
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (found->window() != &owner)
                continue;
        }
        return *found;
    }
    throw std::logic_error(std::string("the window has no ") + name);
}

// The window class behind a variable that holds, points to or owns a window.
template <class T> struct WindowClass { using type = T; };
template <class T> struct WindowClass<T*> { using type = T; };
template <class T> struct WindowClass<std::unique_ptr<T>> { using type = T; };
template <class T> using WindowClassOf = typename WindowClass<std::remove_cvref_t<T>>::type;

// The form class (uic's Ui::...) of a window class: declared next to the fixture that opens the window,
// with UI_FORM_OF(Window, Form).
template <class Window> struct FormOf;
template <class T> using FormOfWindow = typename FormOf<std::remove_cv_t<WindowClassOf<T>>>::type;

} // namespace qalta::test

#define UI_FORM_OF(Window, Form)                                                                             \
    template <> struct qalta::test::FormOf<Window> { using type = Form; }

// The widget `name` of the window's form, typed as the form declares it.
#define PART(window, name)                                                                                   \
    (&::qalta::test::child<std::remove_pointer_t<                                                            \
         decltype(std::declval<::qalta::test::FormOfWindow<decltype(window)>>().name)>>(window, #name))
