/*
 * Looks up a column's title at run time by its alias. Because the alias arrives in a variable, the
 * translation tools cannot collect it from the call; the table of marked literals exists for them
 * alone and is not read by the code.
 */
#include "framework/ColumnTitles.h"

#include <QCoreApplication>

namespace qalta::framework {

namespace {
// Every alias a lookup statement of the module gives its columns, for the translation files.
[[maybe_unused]] constexpr const char* kAliases[] = {
    QT_TRANSLATE_NOOP("ColumnTitles", "Código"),
    QT_TRANSLATE_NOOP("ColumnTitles", "CÓDIGO"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Descrição"),
    QT_TRANSLATE_NOOP("ColumnTitles", "DESCRIÇÃO"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Nome"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Razão Social"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Objeto de Custo"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Objeto Custo"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Código Empresa"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Almoxarifado"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Solicitar Compra"),
    QT_TRANSLATE_NOOP("ColumnTitles", "NUMERO"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Material"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Inativo"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Ativo"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Funcionário"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Data Abertura"),
    QT_TRANSLATE_NOOP("ColumnTitles", "Consumo"),
};
} // namespace

// The match is exact, so "Código" and "CÓDIGO" need separate entries. An alias without a
// translation comes back unchanged and is shown as it is.
QString columnTitle(const QString& fieldName) {
    return QCoreApplication::translate(kColumnTitlesContext, fieldName.toUtf8().constData());
}

} // namespace qalta::framework
