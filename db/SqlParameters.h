#pragma once

#include <QString>
#include <QStringList>

namespace qalta::db {

// One occurrence of a parameter in a statement's text.
struct ParameterPlace {
    qsizetype at; // index of the colon
    QString name; // as written there
};

// A statement with ":name" parameters turned into PostgreSQL's positional "$n" form.
//
// String literals ('...', E'...', $tag$...$tag$), quoted identifiers, "--" and (nested) "/* */"
// comments and "::" casts are left alone; a colon glued to a preceding word or digit ("a[1:2]")
// is not a parameter. Names are letters, digits and '_' (":1" is a valid name), matched regardless
// of case; every occurrence of one name becomes the same "$n".
struct ParsedStatement {
    QString text;                 // the statement with $1..$n in place of the parameters
    QStringList names;            // one entry per distinct name, in order of first occurrence ($1 = names[0])
    QList<ParameterPlace> places; // every occurrence in the original text, in order
};

ParsedStatement parseParameters(const QString& sql);

} // namespace qalta::db
