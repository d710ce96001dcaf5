#pragma once

// The installation's settings that the module acts on: the one row of QALTA.CONFIG_QALTA and the one of
// QALTA_MAT.PARAMETRO_MATERIAIS, read together when a console opens and again at DBSync, and handed to
// the windows that follow them. A table without its row reads as every setting off.

namespace qalta {

struct Configuracao {
    // Requests are written off: the console lists the companies and the line editor takes a warehouse.
    bool utilizaBaixaSolicitCompra = false;
    // The delivery forecast follows from the material's lead time instead of being typed.
    bool utilizaLeadTime = false;
    // The chart of accounts is unified: a commitment is an accounting account.
    bool planoContasUnificado = false;
    // The data is replicated: an altered line keeps its company.
    bool utilizaReplicacaoDados = false;
    // A new line's quantity starts at zero instead of at the purchase suggestion.
    bool visualizaSugestaoCompra = false;

    bool operator==(const Configuracao&) const = default;
};

// Reads both tables on the module's connection.
Configuracao leConfiguracao();

} // namespace qalta
