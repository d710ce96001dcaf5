#pragma once

// Adding the marked materials in one pass: the console takes them in the order its grid shows them and
// adds each exactly as "&Adiciona" adds one, the line editor opening for each. This class keeps the
// pass's account (whose turn it is, which material got its line, which did not and why) and words the
// message that closes the pass. It knows no window.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace qalta::purchasing {

// Why a marked material got no request line.
enum class MotivoSemLinha {
    Bloqueado,              // its latest blocking-history entry is a block
    NaoLiberado,            // it was never released for purchase
    IdentificacaoSemCompra, // its identification does not allow purchasing it
    PuladoPeloUsuario,      // the user left its editor and went on with the next one
    Parado,                 // the user stopped the pass at this material or before it
    Erro,                   // a failure, already reported, ended the pass at this material or before it
};

struct MaterialMarcado {
    int linha = -1; // its row in the material list
    double codigo = 0;
    QString nome;
};

// Whether the material list's suggestion, as the grid shows it (two decimals), is above 0: what
// "Marcar com sugestão" marks.
bool temSugestao(const QVariant& sugestao);

// Why a reason keeps a material from a line, as the closing message says it.
QString textoDoMotivo(MotivoSemLinha motivo);

class InclusaoDeMarcados {
public:
    explicit InclusaoDeMarcados(QList<MaterialMarcado> marcados);

    // The material whose turn it is; null once every one has had its turn or the pass has stopped.
    const MaterialMarcado* atual() const;
    // The current material's turn ends with its line, or without one for `motivo`.
    void adicionada();
    void semLinha(MotivoSemLinha motivo);
    // The pass stops: the material whose turn it is and every one after it get `motivo`.
    void para(MotivoSemLinha motivo);

    int linhasAdicionadas() const { return adicionadas_; }
    struct SemLinha {
        MaterialMarcado material;
        MotivoSemLinha motivo;
    };
    // In the order of the pass.
    QList<SemLinha> semLinha() const;
    // The message that closes the pass: how many lines were added, and each material left without one
    // with its reason.
    QString resumo() const;

private:
    QList<MaterialMarcado> marcados_;
    QList<std::optional<MotivoSemLinha>> desfechos_; // per material; empty: its line was added
    int vez_ = 0;                                    // whose turn it is
    int adicionadas_ = 0;
};

} // namespace qalta::purchasing
