#include "purchasing/Solicitacao_Compra_Direta.h"

#include "core/Clock.h"
#include "core/Qalta.h"
#include "db/DatabaseError.h"
#include "db/DisplayFormat.h"
#include "db/Field.h"
#include "framework/GridSort.h"
#include "framework/GridSync.h"
#include "framework/Guard.h"
#include "framework/MessageService.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/Shared.h"
#include "framework/UserSettings.h"
#include "framework/WaitCursor.h"
#include "purchasing/BandedHeaderView.h"
#include "purchasing/BotoesSolicitacao.h"
#include "purchasing/ConsoleDaLinha.h"
#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/MaterialQuery.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "purchasing/Relatorio_Observacao_Material.h"
#include "purchasing/Relatorio_Solicitacao_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/SugestaoExplicada.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace qalta::purchasing {

namespace {

QPointer<TF_Solicitacao_Compra_Direta> currentConsole;

const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

// --- statements of the console -----------------------------------------------------------------------

const QStringList kEmpresaSql = {
    QStringLiteral("select /*PRG# 2075*/ * from("),
    QStringLiteral("select codigo_empresa,"),
    QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
    QStringLiteral("from qalta_fis.empresa"),
    QStringLiteral("where qalta.permissao_empresa(empresa.codigo_empresa) = 1"),
    QStringLiteral("union all"),
    QStringLiteral("select 0, cast(:todas as varchar)"),
    QStringLiteral(")empresas order by razao_social"),
};

const QStringList kParametroMateriaisSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM QALTA_MAT.PARAMETRO_MATERIAIS"),
};

const QStringList kParametrosSql = {
    QStringLiteral("select /*PRG# 2073*/ utiliza_baixa_solicit_compra from qalta.config_qalta"),
};

const QStringList kConfigSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM QALTA.CONFIG_QALTA"),
};

const QStringList kValidacaoSql = {
    QStringLiteral("SELECT /*PRG #1597*/ M.codigo_familia, M.codigo_grupo, M.codigo_material, "
                   "M.codigo_almoxarifado, coalesce(M.aplicacao_direta,0)aplicacao_direta, M.tipo_material "
                   "FROM QALTA_MAT.Material M, QALTA_MAT.GRUPO_USUARIO U, QALTA_MAT.GRUPO G"),
    QStringLiteral("WHERE M.CODIGO_FAMILIA  = G.CODIGO_FAMILIA"),
    QStringLiteral("AND M.CODIGO_GRUPO    = G.CODIGO_GRUPO    "),
    QStringLiteral("AND G.CODIGO_GRUPO    = U.CODIGO_GRUPO  "),
    QStringLiteral("AND U.CODIGO_FAMILIA  = M.CODIGO_FAMILIA"),
    QStringLiteral("AND U.USUARIO         = TRIM(SESSION_USER)"),
    QStringLiteral("AND G.ATIVO           = 1 "),
    QStringLiteral("AND U.SOLICITA_COMPRA = 1 "),
    QStringLiteral("AND M.codigo_material = :cod_material"),
};

const QStringList kMaterialExisteSql = {
    QStringLiteral(
        "SELECT /*PRG# 2075*/ m.nome nome_material, m.codigo_familia, f.nome familia, m.codigo_grupo, "
        "g.nome grupo, g.ativo grupo_ativo FROM QALTA_MAT.FAMILIA F, QALTA_MAT.GRUPO G, "
        "QALTA_MAT.MATERIAL M, QALTA_MAT.GRUPO_USUARIO U  "),
    QStringLiteral(" WHERE G.ATIVO           = 1 "),
    QStringLiteral(" AND M.CODIGO_GRUPO = G.CODIGO_GRUPO "),
    QStringLiteral("   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL "),
};

const QStringList kGrupoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ g.nome, g.ativo, U.SOLICITA_COMPRA FROM QALTA_MAT.GRUPO g, "
                   "QALTA_MAT.GRUPO_USUARIO U "),
    QStringLiteral(" WHERE G.CODIGO_GRUPO    = U.CODIGO_GRUPO    "),
    QStringLiteral("   AND U.USUARIO         = TRIM(SESSION_USER)  "),
    QStringLiteral("   AND G.CODIGO_FAMILIA = U.CODIGO_FAMILIA "),
    QStringLiteral(" AND G.ATIVO           = 1           "),
    QStringLiteral("   AND G.codigo_familia  = :codigo_familia "),
    QStringLiteral("   AND G.codigo_grupo    = :codigo_grupo "),
};

const QString kPesquisaMaterialSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\" FROM QALTA_MAT.MATERIAL M, "
    "QALTA_MAT.GRUPO G, QALTA_MAT.GRUPO_USUARIO U WHERE M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
    "M.CODIGO_GRUPO = G.CODIGO_GRUPO AND G.CODIGO_GRUPO = U.CODIGO_GRUPO AND M.CODIGO_FAMILIA = "
    "U.CODIGO_FAMILIA AND U.USUARIO = TRIM(SESSION_USER) AND G.ATIVO = 1 AND U.SOLICITA_COMPRA = 1 ORDER BY "
    "M.NOME");
const QString kPesquisaIdentificacaoSql =
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_identificacao \"Código\", Descricao \"Descrição\" FROM "
                   "Qalta_mat.identificacao ORDER BY descricao");
const QString kPesquisaFamiliaSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ codigo_familia \"Código\", nome \"Nome\" FROM QALTA_MAT.FAMILIA ORDER BY nome");
const QString kPesquisaGrupoSql = QStringLiteral(
    "SELECT /*PRG# 2075*/ DISTINCT g.codigo_grupo \"Código\", g.Nome \"Nome\" FROM QALTA_MAT.Grupo g, "
    "qalta_mat.grupo_usuario u WHERE g.codigo_grupo = u.codigo_grupo AND g.codigo_familia = u.codigo_familia "
    "AND U.USUARIO = TRIM(SESSION_USER) AND G.ATIVO = 1 AND U.SOLICITA_COMPRA = 1%1 ORDER BY nome");
const QString kPesquisaAlmoxarifadoSql =
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_almoxarifado \"Código\", nome \"Almoxarifado\" FROM "
                   "QALTA_MAT.V_ALMOXARIFADO ORDER BY codigo_almoxarifado");

const QStringList kObservacaoMaterialSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ * FROM("),
    QStringLiteral("SELECT m.codigo_material, m.nome, om.observacao"),
    QStringLiteral("FROM qalta_mat.observacao_material om, qalta_mat.material m"),
    QStringLiteral("WHERE om.codigo_material = m.codigo_material"),
    QStringLiteral(
        "AND ((om.codigo_material = :codigo_material AND :todas = 'S') OR id_observacao_material = "
        "(SELECT MAX(id_observacao_material) FROM qalta_mat.observacao_material WHERE "
        "codigo_material = :codigo_material))"),
    QStringLiteral(")observacoes"),
};

const QStringList kNumeroSolicitacaoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ nextval('qalta_mat.sq_solicitacao_compra') \"NUMERO\""),
};

const QStringList kBloqueioSql = {
    QStringLiteral("select /*PRG #1497*/ tipo from qalta_mat.historico_bloqueio_material "),
    QStringLiteral("where data = (select max(data)                                       "),
    QStringLiteral("                from qalta_mat.historico_bloqueio_material           "),
    QStringLiteral("               where codigo_material = :codigo_material)             "),
    QStringLiteral("  and tipo    = 'B'                                                "),
    QStringLiteral("  and codigo_material = :codigo_material                             "),
};

const QStringList kLiberacaoSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ COALESCE(I.CONFIRMA,0) CONFIRMA_COMPRA, COALESCE(I.COMPRA,0) "
                   "EFETUA_COMPRA, M.Data_visto FROM QALTA_MAT.Material M, QALTA_MAT.Identificacao I"),
    QStringLiteral("WHERE (I.Codigo_Identificacao = M.Codigo_Identificacao)"),
    QStringLiteral("  AND (M.Codigo_Material=:material)"),
};

const QStringList kFuncionarioSql = {
    QStringLiteral("SELECT /*PRG# 2075*/ codigo_objeto_custo, codigo_funcionario FROM QALTA_RH.Funcionario"),
    QStringLiteral(" WHERE UPPER(username) = UPPER(:username) "),
};

// --- messages ----------------------------------------------------------------------------------------

const char* const kMsgEmpresaZero =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta",
                      "ATENÇÃO: A empresa conectada é ZERO, mude a conexão para \r\nacessar os dados !");
const char* const kMsgMaterialInexistente =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Material inexistente!");
const char* const kMsgSemPermissaoMaterial = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta",
    "Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
    "\"Solicitar Compra\" no cadastro de grupos de Família!");
const char* const kMsgGrupoInexistente =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Grupo inexistente !");
const char* const kMsgSemPermissaoGrupo =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta",
                      "Usuário conectado não tem permissão para solicitar compra deste grupo de família!");
const char* const kMsgAlmoxarifado =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Almoxarifado não cadastrado ou inativo no Sistema!");
const char* const kMsgPeriodoIncorreto =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Período incorreto! ");
const char* const kMsgDataFinal =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "A Data Final deve ser maior que a Inicial !");
const char* const kMsgBloqueado = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta", "Não é possível realizar esta operação com um material bloqueado !");
const char* const kMsgNaoLiberado = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta", "ATENÇÃO: Este material não está liberado para compra.\r"
                                    "Por favor entre em contato com o Departamento de Compras.");
const char* const kMsgIdentificacao = QT_TRANSLATE_NOOP(
    "TF_Solicitacao_Compra_Direta",
    "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ");
const char* const kMsgCancelada = QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Operação cancelada !");
const char* const kMsgConsultaInterrompida =
    QT_TRANSLATE_NOOP("TF_Solicitacao_Compra_Direta", "Consulta interrompida pelo usuário.");

const QStringList kCamposQuantidade = {
    QStringLiteral("ESTOQUE_ATUAL"),        QStringLiteral("ESTOQUE_MINIMO"),
    QStringLiteral("ESTOQUE_MAXIMO"),       QStringLiteral("POSICAO"),
    QStringLiteral("MEDIA_CONSUMO"),        QStringLiteral("CONSUMO_PERIODO"),
    QStringLiteral("SUGESTAO_COMPRA"),      QStringLiteral("CONSUMO_MES_ATUAL"),
    QStringLiteral("CONSUMO_MES_ANTERIOR"), QStringLiteral("ENTRADA_MES"),
    QStringLiteral("QUANTIDADE_PENDENTE"),  QStringLiteral("QUANTIDADE_SOLICITACAO"),
    QStringLiteral("CUSTO_MEDIO"),          QStringLiteral("LEAD_TIME"),
    QStringLiteral("OC_PENDENTE"),          QStringLiteral("CONSUMO_RESSUPRIMENTOS"),
    QStringLiteral("DISPONIVEL"),
};

// A code field read as a number, as the typed-text conversion of the whole module does: anything but a
// number is a conversion error that reaches the error dialog.
double numeroDe(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        throw std::invalid_argument(
            QCoreApplication::translate("TF_Solicitacao_Compra_Direta",
                                        "'%1' não é um valor de ponto flutuante válido")
                .arg(field->text())
                .toStdString());
    }
    return value;
}

// The key text of a code typed as a number: the whole number, or empty when the number is not one a
// code can be, which no row has.
QString chaveCodigo(double value) {
    const std::optional<qint32> code = db::integerCode(value);
    return code ? QString::number(*code) : QString();
}

// Watches one code field: leaving it runs its exit check, F3 clicks its lookup button. A text that is no
// code at all fails with an error report; leaving the field again with that same text does not report it
// again at every click elsewhere (running the query reports it, once for each run).
class CampoCodigoFilter : public QObject {
public:
    CampoCodigoFilter(QLineEdit* field, std::function<void()> onExit, QToolButton* lookup)
        : QObject(field), onExit_(std::move(onExit)), lookup_(lookup) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            entered_ = true;
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window taking over (a message box, a dialog) is not leaving the field; nor is
            // losing a focus the field never got (another exit moving the focus while it was already
            // on its way here).
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && entered_) {
                entered_ = false;
                auto* field = static_cast<QLineEdit*>(watched);
                if (refused_ && field->text() == *refused_) {
                    return QObject::eventFilter(watched, event);
                }
                bool failed = false;
                guarded([this, &failed] {
                    try {
                        onExit_();
                    } catch (const Abort&) {
                        throw; // a refusal keeps the user in the field, every time
                    } catch (...) {
                        failed = true;
                        throw;
                    }
                });
                refused_ = failed ? std::optional<QString>(field->text()) : std::nullopt;
            }
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            guarded([this] { lookup_->click(); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onExit_;
    QToolButton* lookup_;
    bool entered_ = false;
    std::optional<QString> refused_; // the text whose check failed last
};

// A filter's description: "<Todos>"/"<Todas>" while no code is chosen, kept as its source text so that a
// language change shows it again in the new language, or the chosen code's name from the data.
constexpr const char* kTextoFonte = "textoFonte";

void mostraTodos(QLabel* label, const char* fonte) {
    label->setProperty(kTextoFonte, QByteArray(fonte));
    label->setText(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", fonte));
}

void mostraNome(QLabel* label, const QString& nome) {
    label->setProperty(kTextoFonte, QVariant());
    label->setText(nome);
}

void retraduzTodos(QLabel* label) {
    const QByteArray fonte = label->property(kTextoFonte).toByteArray();
    if (!fonte.isEmpty()) {
        label->setText(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", fonte.constData()));
    }
}

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentro = Qt::AlignCenter;

// The shared lookup dialog with the console's fixed choices: the code is returned, the description
// searched first, "Contendo" preselected.
QVariant abrePesquisaGlobal2(const QString& sql) {
    framework::TF_PesquisaGlobal2* dialogo = framework::sharedDialogs().F_PesquisaGlobal2;
    if (dialogo == nullptr) {
        throw std::logic_error("O diálogo de pesquisa não foi criado.");
    }
    return dialogo->Open(sql, 1, 2, 1, framework::pgStyle::pgWordSearch);
}

} // namespace

// --- pure helpers ------------------------------------------------------------------------------------

JanelaTrimestre janelaTrimestre(const QDate& today) {
    const QDate inicioMes(today.year(), today.month(), 1);
    return {inicioMes.addMonths(-2), inicioMes};
}

QString cobertura(double estoqueAtual, double consumoMedio, const QLocale& locale) {
    if (consumoMedio == 0.0) {
        return QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "0 Semanas");
    }
    const QString texto = db::DisplayFormat::generalFloat(estoqueAtual / consumoMedio, locale) +
                          QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Semanas");
    return texto.left(10);
}

void ConsultaMaterial::adoptResult(ConsultaMaterial& run) {
    setSql(run.sql());
    for (const QString& name : run.paramNames()) {
        param(name).setValue(run.param(name).value());
    }
    load(run.dataFieldDefs(), run.rows());
    emit afterOpen();
    emit afterScroll();
}

namespace {

// What the line editor sees of the console.
class ConsoleParaDetalhe final : public ConsoleDaLinha {
public:
    explicit ConsoleParaDetalhe(TF_Solicitacao_Compra_Direta& console) : console_(console) {}
    db::DataSet& linhas() override { return console_.Q_Solicitacao_Compra; }
    bool linhaNova() const override { return console_.situacao == QStringLiteral("N"); }
    QString almoxarifadoDoFiltro() const override { return console_.ui.Edit4->text(); }
    double empresaSelecionada() const override { return console_.empresaSelecionada(); }
    RegrasLinhaSolicitacao& regras() override { return console_.regras(); }

private:
    TF_Solicitacao_Compra_Direta& console_;
};

} // namespace

TF_Solicitacao_Compra_Direta* F_Solicitacao_Compra_Direta() {
    return currentConsole.data();
}

// --- creation ----------------------------------------------------------------------------------------

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setupContent(ui);
    addToolBarWidget(ui.ToolBarButtons);
    montaComponentes();
    montaGradeMateriais();
    montaGradeSolicitacao();
    ligaEventos();
    retraduz();
    setWindowState(windowState() | Qt::WindowMaximized);
    currentConsole = this;
    guarded([this] { FormCreate(); });
}

TF_Solicitacao_Compra_Direta::~TF_Solicitacao_Compra_Direta() {
    guarded([this] { FormDestroy(); });
}

void TF_Solicitacao_Compra_Direta::FormCreate() {
    // The base's own creation step already ran while the base was built.
    paraDetalhe_ = std::make_unique<ConsoleParaDetalhe>(*this);
    detalhe_ = new TF_Detalhe_Solicitacao_Direta(*paraDetalhe_, this);
    framework::rememberPlacement(this);
    framework::rememberPlacement(detalhe_);
    mostraDetalhe = [](TF_Detalhe_Solicitacao_Direta& editor) { editor.exec(); };
    pesquisa = [](const QString& sql) { return abrePesquisaGlobal2(sql); };
    mostraRelatorio = [this](TF_Relatorio_Solicitacao_Compra& relatorio) { relatorio.Preview(this); };
    ppReport1_ = std::make_unique<RelatorioObservacaoMaterial>(Q_Observacao_Material);
}

void TF_Solicitacao_Compra_Direta::FormDestroy() {
    TF_Single_Form::FormDestroy();
    if (currentConsole == this) {
        currentConsole = nullptr;
    }
    if (detalhe_ != nullptr) {
        detalhe_->deleteLater();
        detalhe_ = nullptr;
    }
}

void TF_Solicitacao_Compra_Direta::montaComponentes() {
    Q_Material.setObjectName(QStringLiteral("Q_Material"));
    Q_BacMateriais.setObjectName(QStringLiteral("Q_BacMateriais"));
    Q_Empresa.setObjectName(QStringLiteral("Q_Empresa"));
    Q_ParametroMateriais.setObjectName(QStringLiteral("Q_ParametroMateriais"));
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    q_validacao.setObjectName(QStringLiteral("q_validacao"));
    Q_Observacao_Material.setObjectName(QStringLiteral("Q_Observacao_Material"));
    Q_Solicitacao_Compra.setObjectName(QStringLiteral("Q_Solicitacao_Compra"));
    Q_Numero_Solicitacao.setObjectName(QStringLiteral("Q_Numero_Solicitacao"));

    Q_BacMateriais.setSql(materialQuerySql());
    Q_Material.setSql(materialQuerySql());
    Q_Material.addCalculatedField(QStringLiteral("Cobertura"), db::FieldType::String, 10);
    Q_Material.setCalcFieldsHook([this](db::RecordSet& row) { Q_MaterialCalcFields(row); });
    Q_Empresa.setSql(kEmpresaSql);
    Q_ParametroMateriais.setSql(kParametroMateriaisSql);
    Q_Parametros.setSql(kParametrosSql);
    q_validacao.setSql(kValidacaoSql);
    Q_Observacao_Material.setSql(kObservacaoMaterialSql);
    Q_Numero_Solicitacao.setSql(kNumeroSolicitacaoSql);
    Q_Solicitacao_Compra.setFieldDefs(camposLinhaSolicitacao());

    DS_Material = new MaterialGridModel(&Q_Material, this);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    DS_Empresa = new db::QueryModel(&Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setColumns({{QStringLiteral("RAZAO_SOCIAL"), {}}});
    DS_Observacao_Material = new db::QueryModel(&Q_Observacao_Material, this);
    DS_Observacao_Material->setObjectName(QStringLiteral("DS_Observacao_Material"));
    DS_Solicitacao_Compra = new db::DataSetModel(&Q_Solicitacao_Compra, this);
    DS_Solicitacao_Compra->setObjectName(QStringLiteral("DS_Solicitacao_Compra"));
    DS_Solicitacao_Compra->setReadOnly(true);

    ui.DBLookupComboBox1->setModel(DS_Empresa);
    ui.DBLookupComboBox1->setModelColumn(0);
}

void TF_Solicitacao_Compra_Direta::montaGradeMateriais() {
    auto* header = new BandedHeaderView(ui.cxGrid1);
    ui.cxGrid1->setHorizontalHeader(header);
    DS_Material->setTitleTranslation("TF_Solicitacao_Compra_Direta");
    DS_Material->setColumns({
        {QStringLiteral("CODIGO_MATERIAL"), QT_TR_NOOP("Código"), 60, kDireita},
        {QStringLiteral("NOME"), QT_TR_NOOP("Material"), 240},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QT_TR_NOOP("Unid"), 46, kCentro},
        {QStringLiteral("CONSUMO_MES_ATUAL"), QT_TR_NOOP("Mês Atual"), 71, kDireita},
        {QStringLiteral("POSICAO"), QT_TR_NOOP("Posição"), 61, kDireita},
        {QStringLiteral("XYZ"), QT_TR_NOOP("XYZ"), 48, kCentro},
        {QStringLiteral("ESTOQUE_MINIMO"), QT_TR_NOOP("Mínimo"), 62, kDireita},
        {QStringLiteral("ESTOQUE_MAXIMO"), QT_TR_NOOP("Máximo"), 62, kDireita},
        {QStringLiteral("LEAD_TIME"), QT_TR_NOOP("Lead Time"), 77, kDireita},
        {QStringLiteral("MEDIA_CONSUMO"), QT_TR_NOOP("Média Trimestre"), 101, kDireita},
        {QStringLiteral("ESTOQUE_ATUAL"), QT_TR_NOOP("Saldo"), 70, kDireita},
        {QStringLiteral("OC_PENDENTE"), QT_TR_NOOP("Ordem Compra Pendente"), 141, kDireita},
        {QStringLiteral("CONSUMO_RESSUPRIMENTOS"), QT_TR_NOOP("Consumo Ressuprimentos"), 146, kDireita},
        {QStringLiteral("DISPONIVEL"), QT_TR_NOOP("Disponível"), 78, kDireita},
        {QStringLiteral("SUGESTAO_COMPRA"), QT_TR_NOOP("Sugestão"), 69, kDireita},
    });
    ui.cxGrid1->setModel(DS_Material);
    mostraFaixas();
    const auto& columns = DS_Material->columns();
    for (int i = 0; i < columns.size(); ++i) {
        ui.cxGrid1->setColumnWidth(i, columns[i].width);
    }
    framework::sortRowsOnTitleClick(ui.cxGrid1, DS_Material);
}

void TF_Solicitacao_Compra_Direta::montaGradeSolicitacao() {
    DS_Solicitacao_Compra->setTitleTranslation("TF_Solicitacao_Compra_Direta");
    DS_Solicitacao_Compra->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QT_TR_NOOP("Empresa"), 48, kCentro},
        {QStringLiteral("ANO_SOLICITACAO"), QT_TR_NOOP("Ano"), 50, kCentro},
        {QStringLiteral("NUMERO_SOLICITACAO"), QT_TR_NOOP("Solicitação"), 75, kCentro},
        {QStringLiteral("CODIGO_MATERIAL"), QT_TR_NOOP("Material"), 67, kCentro},
        {QStringLiteral("NOME"), QT_TR_NOOP("Nome"), 267, kCentro},
        {QStringLiteral("QUANTIDADE"), QT_TR_NOOP("Quantidade"), 76, kCentro},
        {QStringLiteral("ESTOQUE_ATUAL"), QT_TR_NOOP("Estoque Atual"), 82, kCentro},
        {QStringLiteral("MEDIA_CONSUMO"), QT_TR_NOOP("Consumo Trimestral"), 101, kCentro},
        {QStringLiteral("SUGESTAO_COMPRA"), QT_TR_NOOP("Sugestão Compra"), 110, kCentro},
    });
    ui.DBGrid2->setModel(DS_Solicitacao_Compra);
    const auto& columns = DS_Solicitacao_Compra->columns();
    for (int i = 0; i < columns.size(); ++i) {
        ui.DBGrid2->setColumnWidth(i, columns[i].width);
    }
    ui.DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The summary prints the lines the user marked (Ctrl+click, Shift+click, "Selecionar tudo"), never
    // merely the line the cursor stands on.
    ui.DBGrid2->setCursorSelects(false);
    // The grid's own delete command: confirmed, and it touches the working set only.
    auto* apaga = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), ui.DBGrid2);
    apaga->setContext(Qt::WidgetShortcut);
    connectGuarded(apaga, &QShortcut::activated, this, [this] {
        if (Q_Solicitacao_Compra.isActive() && !Q_Solicitacao_Compra.isEmpty() &&
            confirm(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Deseja excluir o registro?"),
                    MessageButtons::OkCancel) == MessageAnswer::Ok) {
            Q_Solicitacao_Compra.deleteRow();
        }
    });
}

void TF_Solicitacao_Compra_Direta::ligaCampoCodigo(QLineEdit* field,
                                                   void (TF_Solicitacao_Compra_Direta::*exitHandler)(),
                                                   QToolButton* lookupButton, QLabel* nameLabel) {
    exitHandlers_[field] = {exitHandler, nameLabel};
    new CampoCodigoFilter(
        field, [this, field] { saiDoCampoCodigo(field); }, lookupButton);
}

// Runs the field's exit check. The name beside the field follows it: a code the check refuses names
// nothing, so the name of an earlier code does not stay beside it.
void TF_Solicitacao_Compra_Direta::saiDoCampoCodigo(QLineEdit* field) {
    const auto [handler, nameLabel] = exitHandlers_.value(field);
    try {
        (this->*handler)();
    } catch (...) {
        mostraNome(nameLabel, QString());
        throw;
    }
}

void TF_Solicitacao_Compra_Direta::ligaEventos() {
    using Self = TF_Solicitacao_Compra_Direta;
    ligaCampoCodigo(ui.Edit1, &Self::Edit1Exit, ui.b_material, ui.Label5);
    ligaCampoCodigo(ui.Edit5, &Self::Edit5Exit, ui.b_identificacao, ui.Label18);
    ligaCampoCodigo(ui.Edit2, &Self::Edit2Exit, ui.b_familia, ui.Label6);
    ligaCampoCodigo(ui.Edit3, &Self::Edit3Exit, ui.b_grupo, ui.Label7);
    ligaCampoCodigo(ui.Edit4, &Self::Edit4Exit, ui.b_almoxarifado, ui.Label8);
    connectGuarded(ui.b_material, &QToolButton::clicked, this, &Self::b_materialClick);
    connectGuarded(ui.b_identificacao, &QToolButton::clicked, this, &Self::b_identificacaoClick);
    connectGuarded(ui.b_familia, &QToolButton::clicked, this, &Self::b_familiaClick);
    connectGuarded(ui.b_grupo, &QToolButton::clicked, this, &Self::b_grupoClick);
    connectGuarded(ui.b_almoxarifado, &QToolButton::clicked, this, &Self::b_almoxarifadoClick);
    connectGuarded(ui.CheckBox2, &QCheckBox::clicked, this, &Self::CheckBox2Click);
    connectGuarded(ui.b_executa, &QToolButton::clicked, this, &Self::b_executaClick);
    connectGuarded(ui.b_adiciona, &QPushButton::clicked, this, &Self::b_adicionaClick);
    connectGuarded(ui.B_Altera, &QPushButton::clicked, this, &Self::B_AlteraClick);
    connectGuarded(ui.b_remove, &QPushButton::clicked, this, &Self::b_removeClick);
    connectGuarded(ui.b_seleciona, &QPushButton::clicked, this, &Self::b_selecionaClick);
    connectGuarded(ui.b_cancela, &QToolButton::clicked, this, &Self::b_cancelaClick);
    connectGuarded(ui.SpeedButton1, &QPushButton::clicked, this, &Self::SpeedButton1Click);
    connectGuarded(ui.b_imprime, &QToolButton::clicked, this, &Self::b_imprimeClick);
    connectGuarded(ui.b_imprime_solicitacao, &QToolButton::clicked, this, &Self::b_imprime_solicitacaoClick);

    // The company list's cursor follows the chosen entry (the line editor reads it).
    connectGuarded(ui.DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && Q_Empresa.isActive()) {
            Q_Empresa.setRecNo(index + 1);
        }
    });

    connectGuarded(&Q_Material, &db::RecordSet::afterOpen, this, &Self::Q_MaterialAfterOpen);
    connectGuarded(&Q_Material, &db::RecordSet::afterScroll, this, &Self::Q_MaterialAfterScroll);
    connectGuarded(&Q_Material, &db::RecordSet::afterClose, this, [this] {
        atualizaDetalhes();
        Q_Observacao_Material.close();
    });
    framework::followRecordSet(ui.cxGrid1, DS_Material);

    for (auto signal : {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::afterScroll,
                        &db::RecordSet::rowsReset}) {
        connectGuarded(&Q_Observacao_Material, signal, this, &Self::atualizaObservacao);
    }
    connectGuarded(&Q_Observacao_Material, &db::RecordSet::currentRowChanged, this,
                   &Self::atualizaObservacao);

    connectGuarded(&Q_Solicitacao_Compra, &db::RecordSet::afterOpen, this,
                   &Self::Q_Solicitacao_CompraAfterOpen);
    // The line buttons follow both lists as they change, whatever changed them.
    for (db::RecordSet* lista : std::initializer_list<db::RecordSet*>{&Q_Material, &Q_Solicitacao_Compra}) {
        for (auto signal :
             {&db::RecordSet::afterOpen, &db::RecordSet::afterClose, &db::RecordSet::rowsReset}) {
            connectGuarded(lista, signal, this, &Self::atualizaBotoes);
        }
        for (auto signal :
             {&db::RecordSet::currentRowChanged, &db::RecordSet::rowRemoved, &db::RecordSet::rowInserted}) {
            connectGuarded(lista, signal, this, [this](int) { atualizaBotoes(); });
        }
    }
    framework::followRecordSet(ui.DBGrid2, DS_Solicitacao_Compra);
    connectGuarded(&Q_Solicitacao_Compra, &db::RecordSet::selectionChanged, this,
                   &TF_Solicitacao_Compra_Direta::mostraSelecaoNaGrade);
    connectGuarded(ui.DBGrid2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selections made by the user reach the working set (the summary printout prints them).
        if (selecionandoTudo_) {
            return;
        }
        QSignalBlocker blocker(&Q_Solicitacao_Compra);
        const QModelIndexList rows = ui.DBGrid2->selectionModel()->selectedRows();
        Q_Solicitacao_Compra.clearSelection();
        for (const QModelIndex& index : rows) {
            Q_Solicitacao_Compra.setSelected(index.row(), true);
        }
    });
}

void TF_Solicitacao_Compra_Direta::mostraSelecaoNaGrade() {
    // Selections made in code (select all) show in the grid.
    if (selecionandoTudo_) {
        return;
    }
    QItemSelection rows;
    for (int row : Q_Solicitacao_Compra.selectedRows()) {
        rows.select(DS_Solicitacao_Compra->index(row, 0),
                    DS_Solicitacao_Compra->index(row, DS_Solicitacao_Compra->columnCount() - 1));
    }
    ui.DBGrid2->selectionModel()->select(rows,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// --- language ----------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::changeEvent(QEvent* event) {
    TF_Single_Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        guarded([this] {
            ui.retranslateUi(contentArea());
            setWindowTitle(contentArea()->windowTitle());
            retraduz();
        });
    }
}

// The texts the code sets, in the language installed now.
void TF_Solicitacao_Compra_Direta::retraduz() {
    B_Sair->setToolTip(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Sair da tela"));
    mostraFaixas();
    for (QLabel* label : {ui.Label5, ui.Label6, ui.Label7, ui.Label8, ui.Label18}) {
        retraduzTodos(label);
    }
    mostraSituacaoPeriodo();
    atualizaDetalhes();
}

// The status line: said only while the period figures are read the slow way or the monthly job that
// prevents it is not scheduled.
void TF_Solicitacao_Compra_Direta::mostraSituacaoPeriodo() {
    const QString texto = textoSituacaoPeriodo(situacaoPeriodo_);
    ui.Label_SituacaoPeriodo->setText(texto);
    ui.Label_SituacaoPeriodo->setVisible(!texto.isEmpty());
}

void TF_Solicitacao_Compra_Direta::mostraFaixas() {
    if (auto* header = qobject_cast<BandedHeaderView*>(ui.cxGrid1->horizontalHeader())) {
        header->setBands({{QString(), 0, 10},
                          {QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Sugestão"), 11, 14}});
    }
}

// --- showing and activation --------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::FormShow() {
    TF_Single_Form::FormShow();
    Q_Parametros.close();
    Q_Parametros.open();
    mostraTodos(ui.Label5, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label6, QT_TR_NOOP("<Todas>"));
    mostraTodos(ui.Label7, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label8, QT_TR_NOOP("<Todos>"));
    mostraTodos(ui.Label18, QT_TR_NOOP("<Todas>"));
    textoBaseResumo_.clear();
    ui.DateEdit3->setDate(Clock::today());
    Q_ParametroMateriais.close();
    Q_ParametroMateriais.open();
    Q_Empresa.close();
    Q_Empresa.param(QStringLiteral("todas"))
        .setString(QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "<Todas>"));
    Q_Empresa.open();

    const int empresa = static_cast<int>(CurrentCompany().toLongLong());
    ui.DBLookupComboBox1->setCurrentIndex(-1);
    for (int row = 0; row < Q_Empresa.recordCount(); ++row) {
        if (Q_Empresa.valueAt(row, Q_Empresa.fieldIndex(QStringLiteral("codigo_empresa"))).toInt() ==
            empresa) {
            ui.DBLookupComboBox1->setCurrentIndex(row);
        }
    }
    empresaChave_ = empresa;

    db::Query config;
    config.setSql(kConfigSql);
    config.open();
    const bool usaBaixa = config.fieldByName(QStringLiteral("Utiliza_Baixa_Solicit_Compra")).asInteger() == 1;
    ui.DBLookupComboBox1->setVisible(usaBaixa);
    ui.Label22->setVisible(usaBaixa);
    situacaoPeriodo_ = situacaoPeriodo();
    mostraSituacaoPeriodo();
}

double TF_Solicitacao_Compra_Direta::empresaSelecionada() const {
    const int index = ui.DBLookupComboBox1->currentIndex();
    if (index >= 0 && Q_Empresa.isActive() && index < Q_Empresa.recordCount()) {
        return Q_Empresa.valueAt(index, Q_Empresa.fieldIndex(QStringLiteral("codigo_empresa"))).toDouble();
    }
    return empresaChave_;
}

bool TF_Solicitacao_Compra_Direta::familiaInformada() const {
    bool ok = false;
    const double familia = QLocale::c().toDouble(ui.Edit2->text().trimmed(), &ok);
    return ok && familia != 0.0;
}

void TF_Solicitacao_Compra_Direta::atualizaBotoes() {
    SituacaoConsole situacao;
    situacao.materialCorrente = Q_Material.isActive() && Q_Material.currentRow() >= 0;
    if (Q_Solicitacao_Compra.isActive()) {
        situacao.linhas = Q_Solicitacao_Compra.recordCount();
        situacao.linhaCorrente = Q_Solicitacao_Compra.currentRow() >= 0;
    }
    const BotoesSolicitacao botoes = botoesSolicitacao(situacao);
    ui.b_adiciona->setEnabled(botoes.adiciona);
    ui.B_Altera->setEnabled(botoes.altera);
    ui.b_remove->setEnabled(botoes.remove);
    ui.b_imprime->setEnabled(botoes.imprime);
    ui.b_cancela->setEnabled(botoes.cancela);
}

void TF_Solicitacao_Compra_Direta::FormActivate() {
    currentConsole = this;
    if (!avisouEmpresaZero_ && CurrentCompany().toLongLong() == 0) {
        // Flag first: closing the message activates the console again.
        avisouEmpresaZero_ = true;
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgEmpresaZero),
                    MessageButtons::Ok, {}, this);
    }
    atualizaBotoes();
    // The group narrows a family: it is open while the family field names one.
    const bool comFamilia = familiaInformada();
    ui.Edit3->setEnabled(comFamilia);
    ui.b_grupo->setEnabled(comFamilia);
    if (!ui.CheckBox2->isChecked()) {
        ui.DateEdit1->setEnabled(false);
        ui.DateEdit2->setEnabled(false);
    }
}

// --- lookups -----------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::executaPesquisa(QLineEdit* field, const QString& sql) {
    field->setFocus();
    const QVariant result = pesquisa(sql);
    if (result.isNull() || !result.isValid()) {
        return;
    }
    field->setText(result.toString());
    saiDoCampoCodigo(field);
}

void TF_Solicitacao_Compra_Direta::b_materialClick() {
    executaPesquisa(ui.Edit1, kPesquisaMaterialSql);
}
void TF_Solicitacao_Compra_Direta::b_identificacaoClick() {
    executaPesquisa(ui.Edit5, kPesquisaIdentificacaoSql);
}
void TF_Solicitacao_Compra_Direta::b_familiaClick() {
    executaPesquisa(ui.Edit2, kPesquisaFamiliaSql);
}
void TF_Solicitacao_Compra_Direta::b_almoxarifadoClick() {
    executaPesquisa(ui.Edit4, kPesquisaAlmoxarifadoSql);
}

void TF_Solicitacao_Compra_Direta::b_grupoClick() {
    // The family enters the text as a whole number formatted here, never as typed. One that no row can
    // have (a fraction, out of range) lists no group, as an unknown family does.
    const double familia = numeroDe(ui.Edit2);
    const QString chave = chaveCodigo(familia);
    const QString filtroFamilia = familia != 0.0 ? QStringLiteral(" AND g.codigo_familia = ") +
                                                       (chave.isEmpty() ? QStringLiteral("NULL") : chave)
                                                 : QString();
    executaPesquisa(ui.Edit3, kPesquisaGrupoSql.arg(filtroFamilia));
}

// --- exit checks -------------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::Edit1Exit() {
    const double material = numeroDe(ui.Edit1);
    if (material == 0.0) {
        mostraTodos(ui.Label5, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QString codigo = chaveCodigo(material);
    if (codigo.isEmpty()) {
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgMaterialInexistente));
    }
    db::Query existe;
    existe.setSql(kMaterialExisteSql);
    existe.param(QStringLiteral("CODIGO_MATERIAL")).setString(codigo);
    existe.open();
    if (existe.isEmpty()) {
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgMaterialInexistente));
    }
    q_validacao.close();
    q_validacao.param(QStringLiteral("cod_material")).setFloat(material);
    q_validacao.open();
    if (q_validacao.isEmpty()) {
        refuseField(ui.Edit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgSemPermissaoMaterial));
    }
    mostraNome(ui.Label5, existe.fieldByName(QStringLiteral("nome_material")).asString());
}

void TF_Solicitacao_Compra_Direta::Edit5Exit() {
    const double identificacao = numeroDe(ui.Edit5);
    if (identificacao == 0.0) {
        mostraTodos(ui.Label18, QT_TR_NOOP("<Todos>"));
        return;
    }
    mostraNome(ui.Label18,
               LookupByCode(QStringLiteral("QALTA_MAT.IDENTIFICACAO"), QStringLiteral("Descricao"),
                            QStringLiteral("codigo_identificacao"), identificacao)
                   .toString());
}

void TF_Solicitacao_Compra_Direta::Edit2Exit() {
    const double familia = numeroDe(ui.Edit2);
    if (familia == 0.0) {
        mostraTodos(ui.Label6, QT_TR_NOOP("<Todas>"));
        return;
    }
    mostraNome(ui.Label6, LookupByCode(QStringLiteral("QALTA_MAT.FAMILIA"), QStringLiteral("Nome"),
                                       QStringLiteral("codigo_familia"), familia)
                              .toString());
    ui.Edit3->setEnabled(true);
    ui.b_grupo->setEnabled(true);
    ui.Edit3->setFocus();
}

void TF_Solicitacao_Compra_Direta::Edit3Exit() {
    const double codigoGrupo = numeroDe(ui.Edit3);
    if (codigoGrupo == 0.0) {
        mostraTodos(ui.Label7, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QString familia = chaveCodigo(numeroDe(ui.Edit2));
    const QString chaveGrupo = chaveCodigo(codigoGrupo);
    if (familia.isEmpty() || chaveGrupo.isEmpty()) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgGrupoInexistente));
    }
    db::Query grupo;
    grupo.setSql(kGrupoSql);
    grupo.param(QStringLiteral("codigo_familia")).setString(familia);
    grupo.param(QStringLiteral("codigo_grupo")).setString(chaveGrupo);
    grupo.open();
    if (grupo.isEmpty()) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgGrupoInexistente));
    }
    if (grupo.fieldByName(QStringLiteral("SOLICITA_COMPRA")).asInteger() == 0) {
        refuseField(ui.Edit3,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgSemPermissaoGrupo));
    }
    mostraNome(ui.Label7, grupo.fieldByName(QStringLiteral("nome")).asString());
}

void TF_Solicitacao_Compra_Direta::Edit4Exit() {
    const double almoxarifado = numeroDe(ui.Edit4);
    if (almoxarifado == 0.0) {
        mostraTodos(ui.Label8, QT_TR_NOOP("<Todos>"));
        return;
    }
    const QVariant nome = LookupByCode(QStringLiteral("QALTA_MAT.V_ALMOXARIFADO"), QStringLiteral("Nome"),
                                       QStringLiteral("Codigo_almoxarifado"), almoxarifado);
    if (nome.isNull()) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgAlmoxarifado),
                    MessageButtons::Ok, {}, this);
        ui.Edit4->clear();
        throw Abort{};
    }
    mostraNome(ui.Label8, nome.toString());
}

void TF_Solicitacao_Compra_Direta::CheckBox2Click() {
    const bool periodo = ui.CheckBox2->isChecked();
    ui.DateEdit1->setEnabled(periodo);
    ui.DateEdit2->setEnabled(periodo);
    if (!periodo) {
        ui.DateEdit1->clear();
        ui.DateEdit2->clear();
    }
}

// --- the material query ------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::validaPeriodo() {
    if (!ui.CheckBox2->isChecked()) {
        return;
    }
    if (ui.DateEdit1->isEmpty() || ui.DateEdit2->isEmpty()) {
        refuseField(ui.DateEdit1,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgPeriodoIncorreto));
    }
    if (ui.DateEdit1->date() > ui.DateEdit2->date()) {
        refuseField(ui.DateEdit2, QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgDataFinal));
    }
}

void TF_Solicitacao_Compra_Direta::montaConsulta(ConsultaMaterial& run) {
    const QDate hoje = Clock::today();
    const JanelaTrimestre janela = janelaTrimestre(hoje);
    run.close();
    run.setSql(Q_BacMateriais.sql());
    if (ui.CheckBox2->isChecked()) {
        ReplaceFilterMarker(run, materialFilterMarker(), materialPeriodFilterSql());
        run.param(QStringLiteral("DATA_INICIAL")).setDate(ui.DateEdit1->date());
        run.param(QStringLiteral("DATA_FINAL")).setDate(ui.DateEdit2->date());
    } else {
        run.param(QStringLiteral("DATA_INICIAL")).setDate(hoje);
        run.param(QStringLiteral("DATA_FINAL")).setDate(hoje);
    }
    run.param(QStringLiteral("CODIGO_MATERIAL")).setFloat(numeroDe(ui.Edit1));
    run.param(QStringLiteral("CODIGO_IDENTIFICACAO")).setFloat(numeroDe(ui.Edit5));
    run.param(QStringLiteral("CODIGO_FAMILIA")).setFloat(numeroDe(ui.Edit2));
    run.param(QStringLiteral("CODIGO_GRUPO")).setFloat(numeroDe(ui.Edit3));
    run.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setFloat(numeroDe(ui.Edit4));
    run.param(QStringLiteral("CODIGO_EMPRESA")).setFloat(empresaSelecionada());
    run.param(QStringLiteral("ESTOQUE")).setInteger(ui.CheckBox1->isChecked() ? 1 : 0);
    run.param(QStringLiteral("primeira_data")).setDate(janela.primeiraData);
    run.param(QStringLiteral("terceira_data")).setDate(janela.terceiraData);
    const QDate dataBase = ui.DateEdit3->date();
    run.param(QStringLiteral("PARAMETRO_DATA")).setDate(dataBase);
    if (dataBase.isValid()) {
        run.param(QStringLiteral("PARAMETRO_ENT_DATA")).setDate(QDate(dataBase.year(), dataBase.month(), 1));
    } else {
        run.param(QStringLiteral("PARAMETRO_ENT_DATA")).setNull(db::FieldType::Date);
    }
    run.param(QStringLiteral("ANO_SOLICITACAO")).setFloat(0);
    run.param(QStringLiteral("NUMERO_SOLICITACAO")).setFloat(0);
    run.param(QStringLiteral("X")).setString(ui.Check_X->isChecked() ? QStringLiteral("X") : QString());
    run.param(QStringLiteral("Y")).setString(ui.Check_Y->isChecked() ? QStringLiteral("Y") : QString());
    run.param(QStringLiteral("Z")).setString(ui.Check_Z->isChecked() ? QStringLiteral("Z") : QString());
}

void TF_Solicitacao_Compra_Direta::abreConsulta(ConsultaMaterial& run) {
    // The statement may take long: the window stays painted, a busy cursor and a progress box with
    // "Cancelar" show, and only that box takes input while the server works.
    framework::WaitCursor cursor;
    QProgressDialog progresso(
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Consultando materiais..."),
        QCoreApplication::translate("TF_Solicitacao_Compra_Direta", "Cancelar"), 0, 0, this);
    progresso.setObjectName(QStringLiteral("ProgressoConsulta"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(400);
    // The box counts its showing time from its first value: without one it waits its default 4 s.
    progresso.setValue(0);
    QObject::connect(&progresso, &QProgressDialog::canceled, &run, [&run] { run.cancel(); });
    // Until the box shows, what the user does waits for the statement's end (a click on a field would
    // run its exit check on the busy session); once shown, the window-modal box takes the input, so
    // "Cancelar" works and nothing reaches the console.
    run.setCancellable(true, QEventLoop::ExcludeUserInputEvents);
    run.setWaitHook([&progresso] {
        if (progresso.isVisible()) {
            QCoreApplication::processEvents();
        }
    });
    run.open();
    // Closing the box gives the console its activation back now, before the list is taken over.
    progresso.hide();
}

void TF_Solicitacao_Compra_Direta::b_executaClick() {
    validaPeriodo();
    ConsultaMaterial run;
    try {
        montaConsulta(run);
    } catch (...) {
        // A code that is not a number ends the run as it starts: without a list.
        Q_Material.close();
        throw;
    }
    try {
        abreConsulta(run);
    } catch (const db::QueryCancelled&) {
        showMessage(MessageKind::Plain,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgConsultaInterrompida),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    } catch (...) {
        Q_Material.close();
        throw;
    }
    Q_Material.close();
    Q_Material.adoptResult(run);
    Limpa_Dados();
    ui.cxGrid1->setFocus();
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterOpen() {
    for (const QString& name : kCamposQuantidade) {
        Q_Material.setDisplayFormatOf(name, kFormatoQuantidade);
    }
}

void TF_Solicitacao_Compra_Direta::Q_MaterialCalcFields(db::RecordSet& row) {
    const double consumoMedio = row.fieldByName(QStringLiteral("CONSUMO_MEDIO")).asFloat();
    const double estoque = row.fieldByName(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
    row.fieldByName(QStringLiteral("Cobertura")).setString(cobertura(estoque, consumoMedio));
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterScroll() {
    Q_Observacao_Material.close();
    Q_Observacao_Material.param(QStringLiteral("codigo_material"))
        .setFloat(Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setString(QStringLiteral("N"));
    Q_Observacao_Material.open();
    atualizaDetalhes();
}

void TF_Solicitacao_Compra_Direta::atualizaDetalhes() {
    const std::pair<QLabel*, const char*> detalhes[] = {
        {ui.DBText1, "FAMILIA"},
        {ui.DBText2, "GRUPO"},
        {ui.DBText3, "CONSUMO_MES_ANTERIOR"},
        {ui.DBText4, "CUSTO_MEDIO"},
        {ui.DBText5, "QUANTIDADE_PENDENTE"},
        {ui.DBText6, "QUANTIDADE_SOLICITACAO"},
        {ui.DBText7, "ESTOQUE_MAXIMO"},
        {ui.DBText8, "ENTRADA_MES"},
        {ui.DBText9, "Cobertura"},
    };
    for (const auto& [label, field] : detalhes) {
        const db::Field* value =
            Q_Material.isActive() ? Q_Material.findField(QString::fromLatin1(field)) : nullptr;
        label->setText(value != nullptr && !Q_Material.isEmpty() ? value->displayText() : QString());
    }
}

void TF_Solicitacao_Compra_Direta::atualizaObservacao() {
    const bool temLinha = Q_Observacao_Material.isActive() && !Q_Observacao_Material.isEmpty();
    ui.DBMemo1->setPlainText(
        temLinha ? Q_Observacao_Material.fieldByName(QStringLiteral("OBSERVACAO")).asString() : QString());
}

void TF_Solicitacao_Compra_Direta::SpeedButton1Click() {
    auto* dialogo = new TF_Solicitacao_Compra_Direta_Observacao(*this, qApp->activeWindow());
    std::unique_ptr<TF_Solicitacao_Compra_Direta_Observacao> libera(dialogo);
    Q_Observacao_Material.close();
    Q_Observacao_Material.param(QStringLiteral("codigo_material"))
        .setFloat(Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setString(QStringLiteral("S"));
    Q_Observacao_Material.open();
    dialogo->mostra();
}

// --- the working set ---------------------------------------------------------------------------------

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterOpen() {
    for (const char* name : {"ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA", "QUANTIDADE"}) {
        Q_Solicitacao_Compra.setDisplayFormatOf(QString::fromLatin1(name), kFormatoQuantidade);
    }
}

void TF_Solicitacao_Compra_Direta::Limpa_Dados() {
    if (!Q_Solicitacao_Compra.isActive()) {
        Q_Solicitacao_Compra.open();
    }
    Q_Solicitacao_Compra.first();
    const int linhas = Q_Solicitacao_Compra.recordCount();
    for (int i = 0; i < linhas; ++i) {
        Q_Solicitacao_Compra.deleteRow();
    }
}

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterInsert() {
    db::Query funcionario;
    funcionario.setSql(kFuncionarioSql);
    funcionario.param(QStringLiteral("username")).setString(CurrentUser());
    funcionario.open();
    Q_Solicitacao_Compra.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
        .setFloat(funcionario.fieldByName(QStringLiteral("codigo_objeto_custo")).asFloat());
    Q_Solicitacao_Compra.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setFloat(funcionario.fieldByName(QStringLiteral("codigo_funcionario")).asFloat());
}

bool TF_Solicitacao_Compra_Direta::materialBloqueado(double codigoMaterial) {
    db::Query bloqueio;
    bloqueio.setSql(kBloqueioSql);
    bloqueio.param(QStringLiteral("codigo_material")).setFloat(codigoMaterial);
    bloqueio.open();
    return !bloqueio.isEmpty();
}

int TF_Solicitacao_Compra_Direta::liberacaoCompra(double codigoMaterial) {
    db::Query liberacao;
    liberacao.setSql(kLiberacaoSql);
    liberacao.param(QStringLiteral("material")).setFloat(codigoMaterial);
    liberacao.open();
    const int confirma =
        static_cast<int>(liberacao.fieldByName(QStringLiteral("CONFIRMA_COMPRA")).asInteger());
    if (liberacao.fieldByName(QStringLiteral("Data_visto")).isNull()) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgNaoLiberado),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    }
    if (liberacao.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgIdentificacao),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    }
    return confirma;
}

void TF_Solicitacao_Compra_Direta::preencheLinha(int confirmaCompra, double codigoAlmoxarifado) {
    auto campo = [this](const char* name) -> db::Field& {
        return Q_Solicitacao_Compra.fieldByName(QString::fromLatin1(name));
    };
    auto material = [this](const char* name) -> db::Field& {
        return Q_Material.fieldByName(QString::fromLatin1(name));
    };
    if (campo("APROVADO").asString().isEmpty()) {
        if (confirmaCompra == 0) {
            campo("APROVADO").setString(QStringLiteral("S"));
        } else if (confirmaCompra == 1) {
            campo("APROVADO").setString(QStringLiteral("P"));
        }
    }
    for (const char* name : {"CODIGO_MATERIAL", "NOME", "ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA",
                             "CODIGO_UNIDADE_MEDIDA"}) {
        campo(name).setValue(material(name).value());
    }
    const QDate hoje = Clock::today();
    campo("CODIGO_EMPRESA").setFloat(static_cast<double>(CurrentCompany().toLongLong()));
    campo("CODIGO_ALMOXARIFADO").setFloat(codigoAlmoxarifado);
    campo("NUMERO_SOLICITACAO")
        .setFloat(Q_Numero_Solicitacao.fieldByName(QStringLiteral("NUMERO")).asFloat());
    campo("ANO_SOLICITACAO").setFloat(hoje.year());
    campo("CODIGO_EMPENHO").setFloat(0);
    campo("DATA").setDateTime(QDateTime(hoje, QTime(0, 0)));
    const QDate previsao = detalhe_->previsaoEntregaMostrada();
    if (previsao.isValid()) {
        campo("PREVISAO_ENTREGA").setDateTime(QDateTime(previsao, QTime(0, 0)));
    }
    campo("TIPO").setFloat(1);
    campo("FORMA").setFloat(1);
    campo("PRIORIDADE").setFloat(0);
    const bool ocultaSugestao =
        Q_ParametroMateriais.fieldByName(QStringLiteral("visualiza_sugestao_compra")).asFloat() != 0.0;
    campo("QUANTIDADE").setFloat(ocultaSugestao ? 0.0 : material("SUGESTAO_COMPRA").asFloat());
}

void TF_Solicitacao_Compra_Direta::b_adicionaClick() {
    situacao = QStringLiteral("N");
    Q_Numero_Solicitacao.close();
    Q_Numero_Solicitacao.open();
    const double codigoMaterial = Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    if (materialBloqueado(codigoMaterial)) {
        showMessage(MessageKind::Error,
                    QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgBloqueado),
                    MessageButtons::Ok, {}, this);
        throw Abort{};
    }
    const int confirmaCompra = liberacaoCompra(codigoMaterial);
    // Read before the line exists, so that a warehouse text that is no number cannot leave a
    // half-filled line without its request number in the working set.
    const double codigoAlmoxarifado = numeroDe(ui.Edit4);
    if (!Q_Solicitacao_Compra.isActive()) {
        Limpa_Dados();
    }
    Q_Solicitacao_Compra.append();
    try {
        // The after-insert step runs here rather than from the signal, so that a failure stops the add.
        Q_Solicitacao_CompraAfterInsert();
        preencheLinha(confirmaCompra, codigoAlmoxarifado);
        Q_Solicitacao_Compra.post();
    } catch (...) {
        Q_Solicitacao_Compra.cancel();
        throw;
    }
    mostraDetalhe(*detalhe_);
    ui.cxGrid1->setFocus();
}

void TF_Solicitacao_Compra_Direta::B_AlteraClick() {
    // The editor works on a line that is there, never on an empty working set.
    if (!Q_Solicitacao_Compra.isActive() || Q_Solicitacao_Compra.currentRow() < 0) {
        return;
    }
    situacao = QStringLiteral("A");
    mostraDetalhe(*detalhe_);
}

void TF_Solicitacao_Compra_Direta::b_removeClick() {
    if (!Q_Solicitacao_Compra.isActive() || Q_Solicitacao_Compra.isEmpty()) {
        return;
    }
    const double numero = Q_Solicitacao_Compra.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).asFloat();
    const double ano = Q_Solicitacao_Compra.fieldByName(QStringLiteral("ANO_SOLICITACAO")).asFloat();
    regras_.remove(ano, numero);
    Q_Solicitacao_Compra.deleteRow();
    Q_Solicitacao_Compra.first();
}

void TF_Solicitacao_Compra_Direta::b_selecionaClick() {
    if (!Q_Solicitacao_Compra.isActive()) {
        return;
    }
    {
        // The grid follows the cursor as it moves; the selection is shown once, at the end.
        const QScopedValueRollback<bool> selecionando(selecionandoTudo_, true);
        Q_Solicitacao_Compra.first();
        while (!Q_Solicitacao_Compra.eof()) {
            Q_Solicitacao_Compra.setSelected(Q_Solicitacao_Compra.currentRow(), true);
            Q_Solicitacao_Compra.next();
        }
    }
    mostraSelecaoNaGrade();
}

void TF_Solicitacao_Compra_Direta::b_cancelaClick() {
    if (Q_Solicitacao_Compra.isActive()) {
        Q_Solicitacao_Compra.cancelUpdates();
    }
    Limpa_Dados();
    Q_Material.close();
    showMessage(MessageKind::Information,
                QCoreApplication::translate("TF_Solicitacao_Compra_Direta", kMsgCancelada),
                MessageButtons::Ok, {}, this);
    ui.Edit1->setFocus();
}

// --- printouts ----------------------------------------------------------------------------------------

QString TF_Solicitacao_Compra_Direta::listaSolicitacoesSelecionadas() const {
    // Working-set order, each selected line's request number once per line.
    const int numero = Q_Solicitacao_Compra.fieldIndex(QStringLiteral("NUMERO_SOLICITACAO"));
    QStringList numeros;
    for (int row = 0; row < Q_Solicitacao_Compra.recordCount(); ++row) {
        if (Q_Solicitacao_Compra.isSelected(row)) {
            numeros << Q_Solicitacao_Compra.displayTextAt(row, numero);
        }
    }
    return numeros.join(QLatin1Char(','));
}

QString TF_Solicitacao_Compra_Direta::indicadorResumo(const printing::RowSource& row,
                                                      const QString& figura) const {
    // Each page shows the figures of its own request: the working-set line of that request and year,
    // and for the minimum stock the material's row in the material list.
    const bool doMaterial = figura == QLatin1String("ESTOQUE_MINIMO");
    const db::RecordSet& origem = doMaterial ? static_cast<const db::RecordSet&>(Q_Material)
                                             : static_cast<const db::RecordSet&>(Q_Solicitacao_Compra);
    const QStringList chaves =
        doMaterial ? QStringList{QStringLiteral("CODIGO_MATERIAL")}
                   : QStringList{QStringLiteral("NUMERO_SOLICITACAO"), QStringLiteral("ANO_SOLICITACAO")};
    const int coluna = origem.fieldIndex(figura);
    for (int linha = 0; coluna >= 0 && linha < origem.recordCount(); ++linha) {
        const bool mesmaLinha = std::all_of(chaves.begin(), chaves.end(), [&](const QString& chave) {
            const int c = origem.fieldIndex(chave);
            const QVariant valor = row.value(chave);
            return c >= 0 && !valor.isNull() && origem.valueAt(linha, c).toDouble() == valor.toDouble();
        });
        if (mesmaLinha) {
            return origem.displayTextAt(linha, coluna);
        }
    }
    return {};
}

void TF_Solicitacao_Compra_Direta::b_imprimeClick() {
    if (Q_Solicitacao_Compra.selectedRows().isEmpty()) {
        refuseField(ui.DBGrid2, QCoreApplication::translate("TF_Solicitacao_Compra_Direta",
                                                            "É necessário selecionar as solicitações !"));
    }
    const QString lista = listaSolicitacoesSelecionadas();
    TF_Relatorio_Solicitacao_Compra relatorio;
    if (!textoBaseResumo_.isEmpty()) {
        relatorio.Q_Relatorio.setSql(textoBaseResumo_);
    } else {
        textoBaseResumo_ = relatorio.Q_Relatorio.sql();
    }
    relatorio.Q_Relatorio.sql() << QStringLiteral("AND NUMERO_SOLICITACAO IN (") + lista + QLatin1Char(')');
    relatorio.Q_Relatorio.open();
    relatorio.indicador = [this](const printing::RowSource& row, const QString& figura) {
        return indicadorResumo(row, figura);
    };
    mostraRelatorio(relatorio);
}

void TF_Solicitacao_Compra_Direta::b_imprime_solicitacaoClick() {
    TF_Rel_Solicitacao_Material_Compra filtro(this);
    filtro.exec();
}

} // namespace qalta::purchasing
