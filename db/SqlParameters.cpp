/*
 * Rewrites a statement in one forward pass. pos_ is where reading has got to and copied_ is where
 * copying has got to. Quotes, comments and casts only move pos_ on, so their text stays pending
 * and reaches the result unchanged with the next flush. A parameter flushes what precedes it,
 * appends its "$n" and moves both marks past the name.
 */
#include "db/SqlParameters.h"

namespace qalta::db {
namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

class ParameterScanner {
public:
    explicit ParameterScanner(const QString& sql) : sql_(sql) {}

    ParsedStatement scan() {
        while (pos_ < sql_.size())
            step();
        flush(sql_.size());
        // Moves the result out of the scanner, so one scanner serves one scan.
        return std::move(result_);
    }

private:
    // Past the end this gives a null character, so looking one ahead at the last character needs
    // no check. The index must not be negative.
    QChar at(qsizetype i) const { return i < sql_.size() ? sql_.at(i) : QChar(); }

    void step() {
        const QChar c = sql_.at(pos_);
        if (c == u'\'')
            skipQuoted(u'\'', escapeStringPrefix());
        else if (c == u'"')
            skipQuoted(u'"', false);
        else if (c == u'-' && at(pos_ + 1) == u'-')
            skipLineComment();
        else if (c == u'/' && at(pos_ + 1) == u'*')
            skipBlockComment();
        else if (c == u'$' && !(pos_ > 0 && isWordChar(sql_.at(pos_ - 1))))
            skipDollarQuoted();
        else if (c == u':')
            colon();
        else
            ++pos_;
    }

    // E'...' strings treat a backslash as an escape.
    bool escapeStringPrefix() const {
        if (pos_ == 0 || (sql_.at(pos_ - 1) != u'E' && sql_.at(pos_ - 1) != u'e'))
            return false;
        // The E must stand alone: in "type'x'" the e ends a longer word, so a backslash there is
        // an ordinary character.
        return pos_ == 1 || !isWordChar(sql_.at(pos_ - 2));
    }

    void skipQuoted(QChar quote, bool backslashEscapes) {
        ++pos_;
        while (pos_ < sql_.size()) {
            const QChar c = sql_.at(pos_);
            if (backslashEscapes && c == u'\\') {
                // With a backslash as the last character this passes the end by one. The loops
                // compare with "<" and the final flush uses the size, not pos_.
                pos_ += 2;
            } else if (c == quote) {
                // A doubled quote stands for the character itself: in 'it''s' the literal goes on
                // after the second quote.
                if (at(pos_ + 1) != quote) {
                    ++pos_;
                    return;
                }
                pos_ += 2;
            } else {
                ++pos_;
            }
        }
    }

    void skipLineComment() {
        const qsizetype end = sql_.indexOf(u'\n', pos_);
        pos_ = end < 0 ? sql_.size() : end;
    }

    void skipBlockComment() {
        int depth = 0;
        while (pos_ < sql_.size()) {
            if (sql_.at(pos_) == u'/' && at(pos_ + 1) == u'*') {
                ++depth;
                pos_ += 2;
            } else if (sql_.at(pos_) == u'*' && at(pos_ + 1) == u'/') {
                pos_ += 2;
                if (--depth == 0)
                    return;
            } else {
                ++pos_;
            }
        }
    }

    // $tag$ ... $tag$ (tag may be empty); "$1" and the like are not quotes.
    void skipDollarQuoted() {
        qsizetype end = pos_ + 1;
        while (end < sql_.size() && (sql_.at(end).isLetter() || sql_.at(end) == u'_' ||
                                     (end > pos_ + 1 && sql_.at(end).isDigit())))
            ++end;
        if (at(end) != u'$') {
            ++pos_;
            return;
        }
        // The tag includes both dollar signs. For "$a$:x$a$" it is "$a$", and the search for its
        // twin starts after the opening one, so ":x" is skipped as literal text.
        const QString tag = sql_.mid(pos_, end - pos_ + 1);
        const qsizetype close = sql_.indexOf(tag, end + 1);
        pos_ = close < 0 ? sql_.size() : close + tag.size();
    }

    void colon() {
        if (at(pos_ + 1) == u':') { // a cast; ":::" cannot occur in valid SQL
            pos_ += 2;
            return;
        }
        const bool glued = pos_ > 0 && (isWordChar(sql_.at(pos_ - 1)) || sql_.at(pos_ - 1) == u']');
        qsizetype end = pos_ + 1;
        while (end < sql_.size() && isWordChar(sql_.at(end)))
            ++end;
        // Only the colon is passed over here; what follows it is scanned as usual.
        if (glued || end == pos_ + 1) {
            ++pos_;
            return;
        }
        // The text before the colon must go out before the "$n". "a = :x and b = :X" becomes "a =
        // $1 and b = $1", with places at 4 and 15.
        flush(pos_);
        const QString name = sql_.mid(pos_ + 1, end - pos_ - 1);
        result_.text += QLatin1Char('$') + QString::number(numberOf(name));
        result_.places.append({pos_, name});
        pos_ = end;
        copied_ = end;
    }

    // Numbers start at 1. The first spelling of a name is the one kept in names.
    int numberOf(const QString& name) {
        for (qsizetype i = 0; i < result_.names.size(); ++i)
            if (result_.names.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i) + 1;
        result_.names.append(name);
        return static_cast<int>(result_.names.size());
    }

    void flush(qsizetype upTo) {
        result_.text += QStringView(sql_).mid(copied_, upTo - copied_);
        copied_ = upTo;
    }

    // Held by reference: the caller's string must outlive the scan.
    const QString& sql_;
    qsizetype pos_ = 0;
    qsizetype copied_ = 0;
    ParsedStatement result_;
};

} // namespace

ParsedStatement parseParameters(const QString& sql) {
    return ParameterScanner(sql).scan();
}

} // namespace qalta::db
