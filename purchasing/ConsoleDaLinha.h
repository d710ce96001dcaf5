#pragma once

// What the request line editor needs of the window that opens it: the working set whose current line it
// edits, whether that line was just added and whether it is one of several marked materials added one
// after another, the warehouse and company the window narrows to, the rules and store of the lines
// (which also know which requests the window has stored), and a material's consumption history.

#include <QString>

class QWidget;

namespace qalta::db {
class DataSet;
} // namespace qalta::db

namespace qalta::purchasing {

class RegrasLinhaSolicitacao;

class ConsoleDaLinha {
public:
    virtual ~ConsoleDaLinha() = default;
    // The working set: the editor edits its current line in place.
    virtual db::DataSet& linhas() = 0;
    // The current line was just added (leaving without saving drops it), not altered.
    virtual bool linhaNova() const = 0;
    // The warehouse filter as typed ("0": none).
    virtual QString almoxarifadoDoFiltro() const = 0;
    // The company chosen in the company list (0 stands for every company).
    virtual double empresaSelecionada() const = 0;
    virtual RegrasLinhaSolicitacao& regras() = 0;
    // The new line is one of the marked materials that the window adds one after another: leaving it
    // unsaved goes on with the next material or stops there, as the user says.
    virtual bool incluindoMarcados() const = 0;
    // The user stopped there: no line is added for the materials still to come.
    virtual void paraInclusaoDosMarcados() = 0;
    // "Histórico de consumo" of a material, shown over `sobre`.
    virtual void mostraHistoricoConsumo(double codigoMaterial, QWidget* sobre) = 0;
};

} // namespace qalta::purchasing
