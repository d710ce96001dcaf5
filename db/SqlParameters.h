#pragma once

#include <QString>
#include <QStringList>

namespace qalta::db {

// A statement with ":name" parameters turned into PostgreSQL's positional "$n" form.
//
// String literals ('...', E'...', $tag$...$tag$), quoted identifiers, "--" and (nested) "/* */"
// comments and "::" casts are left alone; a colon glued to a preceding word or digit ("a[1:2]")
// is not a parameter. Names are letters, digits and '_' (":1" is a valid name), matched regardless
// of case; every occurrence of one name becomes the same "$n".
struct ParsedStatement {
    QString text;      // the statement with $1..$n in place of the parameters
    QStringList names; // one entry per distinct name, in order of first occurrence ($1 = names[0])
};

ParsedStatement parseParameters(const QString& sql);

} // namespace qalta::db
