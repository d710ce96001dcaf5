#pragma once

// The database's schema version against the one this module was built for, and the state of the stock
// positions' period figures (moved to each new month by the monthly job).

#include <QString>

namespace qalta {

// The schema version the module was built for: the number of the newest migration of its source tree.
int versaoEsperadaDoBanco();

// The version the connected database records; 1 for a database made before versions were recorded, 0 for
// one without the module's objects.
int versaoDoBanco();

// What the user is told when the database is not at the expected version; empty when it is.
QString textoVersaoDoBanco(int versaoBanco, int versaoEsperada);

struct SituacaoPeriodo {
    bool emDia = true;    // every position's period figures are of the current month
    bool agendada = true; // the monthly job is scheduled
};

// Needs a database at the expected version.
SituacaoPeriodo situacaoPeriodo();

// The console's status line; empty when the figures are current and the job scheduled.
QString textoSituacaoPeriodo(const SituacaoPeriodo& situacao);

} // namespace qalta
