#pragma once

// What the request console's own source files share; no other file includes this.

#include <QString>

class QLabel;
class QLineEdit;

namespace qalta::purchasing::consoleComum {

inline const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

// A code field read as a number, as the typed-text conversion of the whole module does: anything but a
// number is a conversion error that reaches the error dialog.
double numeroDe(const QLineEdit* field);

// A filter's description: "<Todos>"/"<Todas>" while no code is chosen, kept as its source text so that a
// language change shows it again in the new language, or the chosen code's name from the data.
void mostraTodos(QLabel* label, const char* fonte);
void mostraNome(QLabel* label, const QString& nome);

} // namespace qalta::purchasing::consoleComum
