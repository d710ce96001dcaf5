// The store of request lines: the save, its replacement of an earlier row, the removal, and the settling
// of a save whose answer the connection lost.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "purchasing/RegrasLinhaSolicitacao.h"

namespace qalta::purchasing {

namespace {

const QStringList kVerificaSolicitacaoSql = {
    QStringLiteral("DELETE /*PRG# 2075*/ FROM QALTA_MAT.Solicitacao_Compra"),
    QStringLiteral(" WHERE Numero_Solicitacao = :numero_solicitacao"),
    QStringLiteral("   AND Ano_Solicitacao = :ano_solicitacao"),
};

const QStringList kRemoveSolicitacaoSql = {
    QStringLiteral("DELETE /*PRG# 2075*/ from QALTA_MAT.Solicitacao_Compra"),
    QStringLiteral("WHERE Numero_Solicitacao = :numero AND Ano_Solicitacao = :Ano"),
};

// Only a direct-application line stores a service order.
QStringList insercaoSql(bool comOrdemServico) {
    const QString coluna = comOrdemServico ? QStringLiteral(", SEQUENCIAL_ORDEM_SERVICO") : QString();
    const QString parametro = comOrdemServico ? QStringLiteral(", :SEQUENCIAL_ORDEM_SERVICO") : QString();
    return {
        QStringLiteral(" insert into /*PRG# 1599*/ QALTA_MAT.SOLICITACAO_COMPRA "),
        QStringLiteral(
            " (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL, "
            "CODIGO_OBJETO_CUSTO_ORCAMENTO, APROVADO, "),
        QStringLiteral(
            " DATA, QUANTIDADE, PREVISAO_ENTREGA, OBSERVACAO, CODIGO_FUNCIONARIO, CODIGO_UNIDADE_MEDIDA, "
            "CODIGO_EMPRESA, USO_INTERNO, MARCA, TIPO, FORMA, PRIORIDADE, CODIGO_ALMOXARIFADO") +
            coluna,
        QStringLiteral(") "),
        QStringLiteral(" Values "),
        QStringLiteral(" (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, "
                       ":CODIGO_MATERIAL, "
                       ":CODIGO_OBJETO_CUSTO_ORCAMENTO, :APROVADO, "),
        QStringLiteral(
            " :DATA, :QUANTIDADE, :PREVISAO_ENTREGA, :OBSERVACAO, :CODIGO_FUNCIONARIO, "
            ":CODIGO_UNIDADE_MEDIDA, "
            ":CODIGO_EMPRESA, :USO_INTERNO, :MARCA, :TIPO, :FORMA, :PRIORIDADE, :CODIGO_ALMOXARIFADO") +
            parametro,
        QStringLiteral(") "),
    };
}

const QString kChaveDuplicada = QStringLiteral("23505");

// The insert of a line with its values bound. A code the line lacks (0) is stored as NULL where the
// column allows it, and an empty text always.
void preparaInsercao(db::Query& insere, const LinhaSolicitacao& linha) {
    insere.setSql(insercaoSql(linha.deAplicacaoDireta()));
    const auto numero = [&insere](const char* param, double value) {
        insere.param(QString::fromLatin1(param)).setFloat(value);
    };
    const auto numeroOuNulo = [&insere](const char* param, double value) {
        if (value > 0) {
            insere.param(QString::fromLatin1(param)).setFloat(value);
        } else {
            insere.param(QString::fromLatin1(param)).setNull(db::FieldType::Float);
        }
    };
    const auto textoOuNulo = [&insere](const char* param, const QString& value) {
        if (value.isEmpty()) {
            insere.param(QString::fromLatin1(param)).setNull(db::FieldType::String);
        } else {
            insere.param(QString::fromLatin1(param)).setString(value);
        }
    };
    numero("ANO_SOLICITACAO", linha.ano);
    numero("NUMERO_SOLICITACAO", linha.numero);
    numeroOuNulo("CODIGO_EMPENHO", linha.empenho.value_or(0.0));
    numeroOuNulo("CODIGO_OBJETO_CUSTO", linha.objetoCusto.value_or(0.0));
    numero("CODIGO_MATERIAL", linha.material);
    numero("CODIGO_OBJETO_CUSTO_ORCAMENTO", linha.objetoCusto.value_or(0.0));
    textoOuNulo("APROVADO", linha.aprovado);
    insere.param(QStringLiteral("DATA")).setDateTime(linha.data);
    numero("QUANTIDADE", linha.quantidade);
    if (linha.previsaoEntrega.isValid()) {
        insere.param(QStringLiteral("PREVISAO_ENTREGA")).setDate(linha.previsaoEntrega);
    } else {
        insere.param(QStringLiteral("PREVISAO_ENTREGA")).setNull(db::FieldType::Date);
    }
    textoOuNulo("OBSERVACAO", linha.observacao);
    numero("CODIGO_FUNCIONARIO", linha.funcionario);
    textoOuNulo("CODIGO_UNIDADE_MEDIDA", linha.unidadeMedida);
    numero("CODIGO_EMPRESA", linha.empresa);
    textoOuNulo("USO_INTERNO", linha.usoInterno);
    textoOuNulo("MARCA", linha.marca);
    numero("TIPO", linha.tipo);
    numero("FORMA", linha.forma);
    numero("PRIORIDADE", linha.prioridade ? 1 : 0);
    numero("CODIGO_ALMOXARIFADO", linha.almoxarifado);
    if (linha.deAplicacaoDireta()) {
        numero("SEQUENCIAL_ORDEM_SERVICO", linha.ordemServico);
    }
}

using Valores = QList<std::pair<QString, QVariant>>;

// The values a save of the line binds, by column.
Valores valoresDe(const LinhaSolicitacao& linha) {
    db::Query insere;
    preparaInsercao(insere, linha);
    Valores valores;
    for (const QString& nome : insere.paramNames()) {
        valores.append({nome, insere.param(nome).value()});
    }
    return valores;
}

// Whether the request is stored, and stored with exactly the values of the save: LINHAS rows under its
// year and number, IGUAIS of them equal to what was being saved.
QStringList verificacaoSql(const Valores& valores) {
    QStringList iguais;
    for (const auto& [nome, valor] : valores) {
        iguais << nome + QStringLiteral(" IS NOT DISTINCT FROM :") + nome;
    }
    return {
        QStringLiteral("SELECT /*PRG# 1599*/ COUNT(*) LINHAS,"),
        QStringLiteral("       COUNT(*) FILTER (WHERE ") + iguais.join(QStringLiteral(" AND ")) +
            QStringLiteral(") IGUAIS"),
        QStringLiteral("  FROM QALTA_MAT.SOLICITACAO_COMPRA"),
        QStringLiteral(" WHERE ANO_SOLICITACAO = :ANO_SOLICITACAO"),
        QStringLiteral("   AND NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO"),
    };
}

// Replacing a stored line deletes and inserts in one transaction: the row stored before stays when the
// new one cannot be written.
void escreveLinha(db::Query* apaga, db::Query& insere) {
    db::Transaction transacao(insere.database());
    if (apaga != nullptr) {
        apaga->execSQL();
    }
    insere.execSQL();
    transacao.commit();
}

} // namespace

void RegrasLinhaSolicitacao::preparaGravacao() {
    Q_Verifica_Solicitacao.setSql(kVerificaSolicitacaoSql);
}

bool RegrasLinhaSolicitacao::gravada(double ano, double numero) const {
    return gravadas_.count({ano, numero}) != 0;
}

void RegrasLinhaSolicitacao::marcaGravada(double ano, double numero) {
    gravadas_.insert({ano, numero});
}

RegrasLinhaSolicitacao::Desfecho
RegrasLinhaSolicitacao::grava(const LinhaSolicitacao& linha,
                              const std::optional<LinhaSolicitacao>& jaGravada) {
    db::Query insere;
    preparaInsercao(insere, linha);
    if (jaGravada && valoresDe(linha) == valoresDe(*jaGravada)) {
        return Desfecho::JaGravada;
    }
    Q_Verifica_Solicitacao.param(QStringLiteral("numero_solicitacao")).setFloat(linha.numero);
    Q_Verifica_Solicitacao.param(QStringLiteral("ano_solicitacao")).setFloat(linha.ano);
    const bool regrava = gravada(linha.ano, linha.numero);
    try {
        escreveLinha(regrava ? &Q_Verifica_Solicitacao : nullptr, insere);
    } catch (const db::DatabaseError& error) {
        if (error.isConnectionLoss()) {
            // Whether the server stored the row is known only to the server: ask it, now or once the
            // connection is back, and never guess.
            gravacaoIncerta_ = GravacaoIncerta{linha, regrava};
            const Desfecho desfecho = verificaGravacaoIncerta();
            return desfecho == Desfecho::Ausente ? Desfecho::NaoGravada : desfecho;
        }
        // A first save meets the key only when another request holds the number: that row stays.
        if (regrava || error.sqlState() != kChaveDuplicada) {
            throw;
        }
        return Desfecho::NumeroEmUso;
    }
    marcaGravada(linha.ano, linha.numero);
    return Desfecho::Gravada;
}

void RegrasLinhaSolicitacao::remove(double ano, double numero) {
    if (!gravada(ano, numero)) {
        return;
    }
    db::Query remove;
    remove.setSql(kRemoveSolicitacaoSql);
    remove.param(QStringLiteral("numero")).setFloat(numero);
    remove.param(QStringLiteral("Ano")).setFloat(ano);
    db::Transaction transacao(remove.database());
    remove.execSQL();
    transacao.commit();
    gravadas_.erase({ano, numero});
}

void RegrasLinhaSolicitacao::esqueceGravacaoIncertaDeOutra(double ano, double numero) {
    if (gravacaoIncerta_ &&
        (gravacaoIncerta_->linha.ano != ano || gravacaoIncerta_->linha.numero != numero)) {
        gravacaoIncerta_.reset();
    }
}

// Stored with the save's values: the request counts as written. A row of other values is this store's
// own earlier save when the lost one was replacing it, and another request's otherwise.
RegrasLinhaSolicitacao::Desfecho RegrasLinhaSolicitacao::verificaGravacaoIncerta() {
    const GravacaoIncerta gravacao = *gravacaoIncerta_;
    const Valores valores = valoresDe(gravacao.linha);
    db::Query verificacao;
    verificacao.setSql(verificacaoSql(valores));
    for (const auto& [nome, valor] : valores) {
        verificacao.param(nome).setValue(valor);
    }
    try {
        verificacao.open();
    } catch (const db::DatabaseError& error) {
        if (!error.isConnectionLoss()) {
            throw;
        }
        return Desfecho::Desconhecido;
    }
    gravacaoIncerta_.reset();
    if (verificacao.fieldByName(QStringLiteral("IGUAIS")).asInteger() > 0) {
        marcaGravada(gravacao.linha.ano, gravacao.linha.numero);
        return Desfecho::GravadaAposQueda;
    }
    if (verificacao.fieldByName(QStringLiteral("LINHAS")).asInteger() == 0 || gravacao.regrava) {
        return Desfecho::Ausente;
    }
    return Desfecho::NumeroEmUso;
}

} // namespace qalta::purchasing
