/*
 * Keeps count of a pass over a fixed list of marked materials. The caller asks atual() for the
 * material in turn and closes that turn with adicionada() or semLinha(), or ends the whole pass
 * with para(); each closed turn appends one outcome and moves vez_ on. Outcome i therefore belongs
 * to material i, and the closing message is put together from the two lists.
 */
#include "purchasing/InclusaoDeMarcados.h"

#include <QCoreApplication>
#include <cmath>
#include <utility>

namespace qalta::purchasing {

namespace {

const char* const kContexto = "InclusaoDeMarcados";

QString traduz(const char* texto) {
    return QCoreApplication::translate(kContexto, texto);
}

} // namespace

// 0.004 becomes 0.4 and rounds to 0, so it does not count; 0.006 becomes 0.6, rounds to 1 and
// does. Null or non-numeric values convert to 0, and negative ones stay below it.
bool temSugestao(const QVariant& sugestao) {
    // Hundredths, as the grid rounds them: a suggestion that shows as 0,00 is none.
    return std::round(sugestao.toDouble() * 100.0) > 0.0;
}

QString textoDoMotivo(MotivoSemLinha motivo) {
    switch (motivo) {
    case MotivoSemLinha::Bloqueado:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "material bloqueado"));
    case MotivoSemLinha::NaoLiberado:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "não liberado para compra"));
    case MotivoSemLinha::IdentificacaoSemCompra:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "a identificação não permite a compra"));
    case MotivoSemLinha::PuladoPeloUsuario:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "pulado pelo usuário"));
    case MotivoSemLinha::Parado:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "inclusão parada pelo usuário"));
    case MotivoSemLinha::Erro:
        return traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "inclusão interrompida por um erro"));
    }
    return {};
}

InclusaoDeMarcados::InclusaoDeMarcados(QList<MaterialMarcado> marcados) : marcados_(std::move(marcados)) {}

// Points into marcados_, which no method changes after construction.
const MaterialMarcado* InclusaoDeMarcados::atual() const {
    return vez_ < marcados_.size() ? &marcados_[vez_] : nullptr;
}

void InclusaoDeMarcados::adicionada() {
    if (atual() == nullptr) {
        return;
    }
    // An empty outcome stands for an added line. The append and the step of vez_ must stay
    // together, or later outcomes would be matched with the wrong materials.
    desfechos_.append(std::nullopt);
    ++adicionadas_;
    ++vez_;
}

void InclusaoDeMarcados::semLinha(MotivoSemLinha motivo) {
    if (atual() == nullptr) {
        return;
    }
    desfechos_.append(motivo);
    ++vez_;
}

// The loop ends because semLinha moves vez_ on. Stopped at the third of five, materials 3 to 5 get
// `motivo` and the first two keep their outcomes; after the last turn it does nothing.
void InclusaoDeMarcados::para(MotivoSemLinha motivo) {
    while (atual() != nullptr) {
        semLinha(motivo);
    }
}

QList<InclusaoDeMarcados::SemLinha> InclusaoDeMarcados::semLinha() const {
    QList<SemLinha> sem;
    for (int i = 0; i < desfechos_.size(); ++i) {
        if (desfechos_[i].has_value()) {
            sem.append({marcados_[i], *desfechos_[i]});
        }
    }
    return sem;
}

QString InclusaoDeMarcados::resumo() const {
    QString texto =
        traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "Linhas adicionadas: %1.")).arg(adicionadas_);
    const QList<SemLinha> sem = semLinha();
    if (sem.isEmpty()) {
        return texto;
    }
    texto += QStringLiteral("\n\n") + traduz(QT_TRANSLATE_NOOP("InclusaoDeMarcados", "Materiais sem linha:"));
    for (const SemLinha& item : sem) {
        // The code is a double; format 'f' with 0 decimals writes 1234567 in full, where the
        // default would turn to an exponent.
        texto += QStringLiteral("\n%1 - %2: %3")
                     .arg(QString::number(item.material.codigo, 'f', 0), item.material.nome,
                          textoDoMotivo(item.motivo));
    }
    return texto;
}

} // namespace qalta::purchasing
