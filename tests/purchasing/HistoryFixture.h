#pragma once

// The consumption history's fixture: material 9101 of the purchasing fixture's family 90 with movements in
// every month from 30 months back to one month ahead, in two warehouses of two companies, and the same
// months summed here from the raw ledger rows, independently of the module's statement.

#include "ConsoleFixture.h"

#include <QDate>
#include <QList>

class QWidget;

namespace qalta::test {

// Stocked in warehouse 90 of company 1 (its own: minimum 40, maximum 160) and in warehouse 92 of company 2
// (minimum 10, maximum 50); company 2 also issues from warehouse 90 and company 1 receives in 92.
inline constexpr int kMaterialHistorico = 9101;

// Loads the material and its movements into the program's purchasing database, once.
void carregaHistorico();

struct MesDoRazao {
    QDate mes;
    double entradas = 0;
    double saidas = 0;
    double mediaTrimestre = 0; // the issues of the month and the two before it, over 3
    double estoqueFinal = 0;   // every movement up to the month's last day
};

// The last 24 months and `hoje`'s, oldest first, for a company and a warehouse (0: every one).
QList<MesDoRazao> mesesDoRazao(qint64 empresa, qint64 almoxarifado, const QDate& hoje);

// Runs `user` on the next modal window that shows (made the active window where nobody else does it, as a
// user's click would), then presses Esc in it unless `user` closed it.
void noProximoModal(const std::function<void(QWidget*)>& user);

// The history shown by the console's key or menu is done; waits for what the window system does after.
void deixaAssentar();

} // namespace qalta::test
