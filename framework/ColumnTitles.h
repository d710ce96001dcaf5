#pragma once

// The titles of lookup columns come from the aliases of their statements ("Código", "Descrição"), which
// also name the fields that searches and sorts use. The grids and the field lists show them translated;
// the statements keep them as they are.

#include <QString>

namespace qalta::framework {

// The translation context of the aliases (a grid model's title translation).
inline constexpr const char* kColumnTitlesContext = "ColumnTitles";

QString columnTitle(const QString& fieldName);

} // namespace qalta::framework
