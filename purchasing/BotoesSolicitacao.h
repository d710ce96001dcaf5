#pragma once

// Which of the request console's line buttons can act on what the console shows. The console asks this
// after every activation and every change of its lists, so that no dialog closing over it leaves a
// button dead that has something to act on, nor alive when it has nothing.

namespace qalta::purchasing {

struct SituacaoConsole {
    bool materialCorrente = false; // the material list is open and has a current material
    int linhas = 0;                // request lines in the working set
    bool linhaCorrente = false;    // the working set has a current line
};

struct BotoesSolicitacao {
    bool adiciona = false; // "&Adiciona": the current material becomes a new line
    bool altera = false;   // "A&ltera": the editor on the current line
    bool remove = false;   // "Re&move": the current line and its stored request go
    bool imprime = false;  // "&Imprime Resumo": the selected lines' summary
    bool cancela = false;  // "Ca&ncela": the lines and the material list are emptied

    bool operator==(const BotoesSolicitacao&) const = default;
};

constexpr BotoesSolicitacao botoesSolicitacao(const SituacaoConsole& situacao) {
    const bool comLinhas = situacao.linhas > 0;
    const bool comLinhaCorrente = comLinhas && situacao.linhaCorrente;
    return {situacao.materialCorrente, comLinhaCorrente, comLinhaCorrente, comLinhas, comLinhas};
}

} // namespace qalta::purchasing
