#pragma once

// The statements of the request line's lookups, and the pieces of them that the line's account check
// shares: which commitments a material's group allows, and which accounts a company may use.

#include <QString>
#include <QStringList>

namespace qalta::purchasing::pesquisas {

// The commitments linked to a material group, directly or through the group's own commitment; `grupo`
// and `familia` are parameter names or formatted numbers.
QString conjuntoDoGrupo(const QString& grupo, const QString& familia);
// The account `alias` belongs to the company or to its head office.
QString empresaOuMatriz(const QString& alias, const QString& empresa);
// The account `CC` is a leaf of the chart.
QString contaFolha();

QString empresas();
QString almoxarifados(qint64 empresa);
QString ordensServico();
// The user's active cost objects (parameters username and wordsearch).
QStringList objetosCusto();
// Narrows objetosCusto() to those an account allows (parameter codigo_conta_contabil).
QStringList objetosDaConta();
// The commitments to choose from; under the unified chart the company's leaf accounts, those of the
// material's group where it links any.
QStringList empenhos(bool unificado, qint64 empresa, qint64 familia, qint64 grupo);

} // namespace qalta::purchasing::pesquisas
