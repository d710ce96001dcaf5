/*
 * Loads one material's monthly consumption and presents it as labels, a grid, a chart and a
 * printout. carrega stores the suggestion figures and runs the query inside consumo_; the grid's
 * model stands on that same query, while retraduz rewrites the labels and has the chart rebuilt.
 * retraduz also runs at the end of the constructor and after a language change, so it has to cope
 * with a window that has loaded nothing yet. The helpers at the top build a complete chart from
 * the list of months, once for the view and once more, off screen, for each printed picture.
 */
#include "purchasing/Historico_Consumo.h"

#include "db/DisplayFormat.h"
#include "db/RecordSetModel.h"
#include "framework/Component.h"
#include "framework/GridExport.h"
#include "framework/Guard.h"
#include "framework/UserSettings.h"
#include "framework/WaitCursor.h"
#include "purchasing/Relatorio_Historico_Consumo.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>

namespace qalta::purchasing {

namespace {

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// The chart on paper is laid out as on a 120 dpi screen: its texts print a little smaller than the screen
// shows them, so that the legend fits the page's width.
constexpr double kPontosPorPolegada = 120;
// 120 / 25.4 is about 4.72, so 100 mm of paper are laid out as about 472 pixels.
constexpr double kPixelsPorMilimetro = kPontosPorPolegada / 25.4;

// The free functions here have no tr() of the form, so the context is named. It must equal the one
// in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and the source text comes back.
QString traduz(const char* texto) {
    return QCoreApplication::translate("TF_Historico_Consumo", texto);
}

// A code with its name; 0 stands for every one.
QString descreve(qint64 codigo, const QString& nome, const char* todos) {
    return codigo == 0 ? traduz(todos) : QStringLiteral("%1 - %2").arg(codigo).arg(nome);
}

// The lines and bars of the chart, each with the name a test or a reader finds it by.
struct Tracos {
    // Serves as the object name and is not translated, so a lookup by it works in any language.
    const char* nome;
    // Source text only: these constants are initialised before a translator can be installed, so
    // the translation waits until a chart is built.
    const char* legenda;
    QColor cor;
};

const Tracos kEntradas{"Entradas", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Entradas"),
                       QColor(0x6a, 0xa8, 0x4f)};
const Tracos kSaidas{"Saidas", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Saídas"), QColor(0x3d, 0x85, 0xc6)};
const Tracos kMedia{"MediaTrimestre", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Média trimestral"),
                    QColor(0xe6, 0x91, 0x38)};
const Tracos kEstoque{"EstoqueFinal", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Estoque no fim do mês"),
                      QColor(0x67, 0x4e, 0xa7)};
const Tracos kMinimo{"EstoqueMinimo", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Estoque mínimo"),
                     QColor(0xcc, 0x00, 0x00)};
const Tracos kMaximo{"EstoqueMaximo", QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Estoque máximo"),
                     QColor(0x38, 0x76, 0x1d)};

// `figura` picks which figure of a month the bars show. One value is appended per month, in list
// order, so bar i belongs to category i of the month axis; skipping a month here would shift the
// later bars.
QBarSet* barras(const Tracos& tracos, const QList<MesConsumo>& meses, double MesConsumo::*figura) {
    auto* set = new QBarSet(traduz(tracos.legenda));
    set->setObjectName(QString::fromLatin1(tracos.nome));
    set->setColor(tracos.cor);
    set->setBorderColor(tracos.cor);
    for (const MesConsumo& mes : meses) {
        set->append(mes.*figura);
    }
    return set;
}

// The pen style also decides the width: solid lines, used for the monthly figures, are 2.5 wide,
// and other styles, used for the minimum and maximum, 1.5.
QLineSeries* linha(const Tracos& tracos, Qt::PenStyle estilo) {
    auto* serie = new QLineSeries;
    serie->setObjectName(QString::fromLatin1(tracos.nome));
    serie->setName(traduz(tracos.legenda));
    QPen pen(tracos.cor);
    pen.setWidthF(estilo == Qt::SolidLine ? 2.5 : 1.5);
    pen.setStyle(estilo);
    serie->setPen(pen);
    return serie;
}

// A month's figure at its month: the category axis places month i at x = i.
QLineSeries* linhaMensal(const Tracos& tracos, const QList<MesConsumo>& meses, double MesConsumo::*figura) {
    QLineSeries* serie = linha(tracos, Qt::SolidLine);
    for (int i = 0; i < meses.size(); ++i) {
        serie->append(i, meses[i].*figura);
    }
    return serie;
}

// A level across every month, from the left edge of the first to the right edge of the last.
QLineSeries* nivel(const Tracos& tracos, double valor, qsizetype meses) {
    QLineSeries* serie = linha(tracos, Qt::DashLine);
    // A category is one unit wide and centred on its index, so 25 months give a line from -0.5 to
    // 24.5.
    serie->append(-0.5, valor);
    serie->append(static_cast<double>(meses) - 0.5, valor);
    return serie;
}

QBarCategoryAxis* eixoDosMeses(const QList<MesConsumo>& meses) {
    auto* eixo = new QBarCategoryAxis;
    eixo->setObjectName(QStringLiteral("EixoMeses"));
    for (const MesConsumo& mes : meses) {
        // The axis ignores a category it already has, so the label needs the year beside the
        // month: with the month alone, the second January would vanish and the labels after it
        // would no longer match their bars.
        eixo->append(db::DisplayFormat::formatDate(mes.mes, QStringLiteral("mm/yy")));
    }
    eixo->setLabelsAngle(-90);
    return eixo;
}

// Finds the range by walking the series already in the chart, so it must be called after the last
// addSeries. Both limits start at 0, which keeps the zero line on the axis even when all the
// figures lie far above it.
QValueAxis* eixoDasQuantidades(const QChart& grafico) {
    double menor = 0;
    double maior = 0;
    for (QAbstractSeries* serie : grafico.series()) {
        if (auto* linhas = qobject_cast<QLineSeries*>(serie)) {
            for (const QPointF& ponto : linhas->points()) {
                menor = std::min(menor, ponto.y());
                maior = std::max(maior, ponto.y());
            }
        } else if (auto* colunas = qobject_cast<QBarSeries*>(serie)) {
            for (QBarSet* set : colunas->barSets()) {
                for (int i = 0; i < set->count(); ++i) {
                    maior = std::max(maior, set->at(i));
                }
            }
        }
    }
    auto* eixo = new QValueAxis;
    eixo->setObjectName(QStringLiteral("EixoQuantidades"));
    // Leaves 5% of air at the top: figures from 0 to 200 give 0 to 210, which applyNiceNumbers
    // then widens to round ticks. When there are no figures, or all are 0, the range is 0 to 1,
    // since an axis needs some height.
    eixo->setRange(menor, maior > menor ? maior * 1.05 : menor + 1);
    eixo->applyNiceNumbers();
    eixo->setLabelFormat(QStringLiteral("%.0f"));
    return eixo;
}

// The chart returned has no owner yet: the caller must hand it to a view or a scene, or delete it.
// An empty `minimo` or `maximo` leaves its line out, legend entry included, while a value of 0 is
// drawn as a level at 0.
QChart* novoGrafico(const QList<MesConsumo>& meses, std::optional<double> minimo,
                    std::optional<double> maximo) {
    auto* grafico = new QChart;
    grafico->setObjectName(QStringLiteral("GraficoConsumo"));
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(db::DisplayFormat::locale());
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    auto* movimentos = new QBarSeries;
    movimentos->setObjectName(QStringLiteral("Movimentos"));
    movimentos->append(barras(kEntradas, meses, &MesConsumo::entradas));
    movimentos->append(barras(kSaidas, meses, &MesConsumo::saidas));
    grafico->addSeries(movimentos);
    grafico->addSeries(linhaMensal(kMedia, meses, &MesConsumo::mediaTrimestre));
    grafico->addSeries(linhaMensal(kEstoque, meses, &MesConsumo::estoqueFinal));
    if (minimo) {
        grafico->addSeries(nivel(kMinimo, *minimo, meses.size()));
    }
    if (maximo) {
        grafico->addSeries(nivel(kMaximo, *maximo, meses.size()));
    }
    QBarCategoryAxis* eixoX = eixoDosMeses(meses);
    QValueAxis* eixoY = eixoDasQuantidades(*grafico);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    // attachAxis accepts only an axis the chart already holds, so the addAxis calls come first.
    // All series share the one pair of axes, which puts bars, lines and levels on the same scale.
    for (QAbstractSeries* serie : grafico->series()) {
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
    }
    grafico->legend()->setAlignment(Qt::AlignBottom);
    // Lines are told by their lines in the legend, bars by their colour.
    for (QLegendMarker* marcador : grafico->legend()->markers()) {
        if (marcador->type() == QLegendMarker::LegendMarkerTypeXY) {
            marcador->setShape(QLegend::MarkerShapeFromSeries);
        }
    }
    return grafico;
}

} // namespace

// setupContent comes before anything that touches ui, because it creates the widgets. The closing
// retraduz gives the window its texts and a first chart before carrega is called.
TF_Historico_Consumo::TF_Historico_Consumo(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_Historico_Consumo"));
    setupContent(ui);
    addToolBarWidget(ui.ToolBarButtons);
    framework::nameComponents(*this, {{&consumo_.query(), "Q_Consumo_Mensal"}});
    ui.Grafico->setRenderHint(QPainter::Antialiasing);
    montaGrade();
    connectGuarded(ui.b_exporta, &QToolButton::clicked, this, &TF_Historico_Consumo::b_exportaClick);
    connectGuarded(ui.b_imprime, &QToolButton::clicked, this, &TF_Historico_Consumo::b_imprimeClick);
    framework::rememberPlacement(this);
    retraduz();
}

void TF_Historico_Consumo::montaGrade() {
    // The model is tied once to the query object that consumo_ keeps; carrega runs that query
    // again and does not set up the grid anew.
    DS_Consumo = new db::QueryModel(&consumo_.query(), this);
    DS_Consumo->setObjectName(QStringLiteral("DS_Consumo"));
    DS_Consumo->setTitleTranslation("TF_Historico_Consumo");
    // The titles stay source texts, marked for translation; the context set above tells the model
    // where to look them up.
    DS_Consumo->setColumns({
        {QStringLiteral("MES"), QT_TR_NOOP("Mês"), 70, Qt::AlignCenter},
        {QStringLiteral("ENTRADAS"), QT_TR_NOOP("Entradas"), 110, kDireita},
        {QStringLiteral("SAIDAS"), QT_TR_NOOP("Saídas"), 110, kDireita},
        {QStringLiteral("MEDIA_TRIMESTRE"), QT_TR_NOOP("Média Trimestral"), 120, kDireita},
        {QStringLiteral("ESTOQUE_FINAL"), QT_TR_NOOP("Estoque no Fim do Mês"), 150, kDireita},
    });
    ui.DBGrid1->setModel(DS_Consumo);
    const auto& columns = DS_Consumo->columns();
    for (int i = 0; i < columns.size(); ++i) {
        ui.DBGrid1->setColumnWidth(i, columns[i].width);
    }
}

// Both sugestao_ and consumo_ must hold the new material before retraduz runs, since it reads the
// two together. The wait cursor lives until the end of the method and so covers the drawing of the
// chart too.
void TF_Historico_Consumo::carrega(const FiltroConsumoMensal& filtro,
                                   const std::optional<FigurasSugestao>& sugestao) {
    const framework::WaitCursor espera;
    sugestao_ = sugestao;
    consumo_.consulta(filtro);
    retraduz();
}

// Blocks until the window is closed, so carrega has to be called first.
void TF_Historico_Consumo::mostra() {
    exec();
}

// The pointer is good only until the next carrega or language change, as each of them replaces the
// chart and deletes this one.
QChart* TF_Historico_Consumo::grafico() const {
    return ui.Grafico->chart();
}

void TF_Historico_Consumo::changeEvent(QEvent* event) {
    TF_Single_Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The translated title lands on the content area, so it is copied to the window itself.
        // retraduz comes last, so that the texts set by code prevail over what retranslateUi
        // writes into the same labels.
        guarded([this] {
            ui.retranslateUi(contentArea());
            setWindowTitle(contentArea()->windowTitle());
            retraduz();
        });
    }
}

// The texts the code sets, and the chart with its legend, in the language installed now.
void TF_Historico_Consumo::retraduz() {
    ui.Label_NomeMaterial->setText(textoMaterial());
    ui.Label_NomeMaterial->setToolTip(textoMaterial()); // a long name is cut at the window's edge
    ui.Label_NomeEmpresa->setText(textoEmpresa());
    ui.Label_NomeAlmoxarifado->setText(textoAlmoxarifado());
    ui.Label_Sugestao->setText(textoSugestao());
    // Legend texts and month labels are fixed when a chart is built, so a new language needs a new
    // chart just as new figures do.
    mostraGrafico();
}

void TF_Historico_Consumo::mostraGrafico() {
    QChart* anterior = ui.Grafico->chart();
    ui.Grafico->setChart(novoGrafico(consumo_.meses(), consumo_.estoqueMinimo(), consumo_.estoqueMaximo()));
    delete anterior; // the view gives the chart it held back to its caller
}

QString TF_Historico_Consumo::textoMaterial() const {
    // Code 0 means no material here, not all of them as with company and warehouse, so the label
    // stays empty.
    if (consumo_.filtro().material == 0) {
        return {};
    }
    return QStringLiteral("%1 - %2").arg(consumo_.filtro().material).arg(consumo_.nomeMaterial());
}

QString TF_Historico_Consumo::textoEmpresa() const {
    return descreve(consumo_.filtro().empresa, consumo_.nomeEmpresa(),
                    QT_TRANSLATE_NOOP("TF_Historico_Consumo", "<Todas>"));
}

QString TF_Historico_Consumo::textoAlmoxarifado() const {
    return descreve(consumo_.filtro().almoxarifado, consumo_.nomeAlmoxarifado(),
                    QT_TRANSLATE_NOOP("TF_Historico_Consumo", "<Todos>"));
}

// The material grid's own explanations of the suggestion, its available quantity and the consumption
// during resupply.
QString TF_Historico_Consumo::textoSugestao() const {
    if (!sugestao_) {
        return traduz(QT_TRANSLATE_NOOP("TF_Historico_Consumo",
                                        "O material não está na lista da consulta: sem sugestão calculada."));
    }
    // Three explanations, each starting on a new line; the label and the printout use the same
    // text.
    return QStringList{explicaSugestao(*sugestao_), explicaDisponivel(*sugestao_),
                       explicaConsumoRessuprimentos(*sugestao_)}
        .join(QLatin1Char('\n'));
}

// Lays the chart out at the fixed 120 dpi size and only then scales it, so `dpi` changes the
// sharpness and not the proportions of texts and lines. At 200 dpi the scale is 200 / 120, about
// 1.67: 100 mm are laid out as 472 pixels and painted on 787. A chart of its own is needed because
// the one in the window has the size of the view.
QImage TF_Historico_Consumo::imagemDoGrafico(double dpi) const {
    const QSizeF tamanho = RelatorioHistoricoConsumo::tamanhoGrafico() * kPixelsPorMilimetro;
    QGraphicsScene cena;
    QChart* grafico = novoGrafico(consumo_.meses(), consumo_.estoqueMinimo(), consumo_.estoqueMaximo());
    cena.addItem(grafico); // the scene owns it
    grafico->resize(tamanho);
    // The chart lays itself out when its posted layout request arrives.
    QCoreApplication::sendPostedEvents(grafico, QEvent::LayoutRequest);
    const double escala = dpi / kPontosPorPolegada;
    QImage imagem((tamanho * escala).toSize(), QImage::Format_RGB32);
    // Dots per metre, from dots per inch: 200 / 0.0254 gives 7874. This lets a reader of the image
    // recover its size on paper.
    imagem.setDotsPerMeterX(qRound(dpi / 0.0254));
    imagem.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels until it is filled.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    cena.render(&pintor, QRectF(QPointF(), QSizeF(imagem.size())), QRectF(QPointF(), tamanho));
    return imagem;
}

void TF_Historico_Consumo::b_exportaClick() {
    framework::exportGridAskingFile(ui.DBGrid1);
}

void TF_Historico_Consumo::b_imprimeClick() {
    const QString filtro =
        traduz(QT_TRANSLATE_NOOP("TF_Historico_Consumo", "Empresa: %1     Almoxarifado: %2"))
            .arg(textoEmpresa(), textoAlmoxarifado());
    // The report takes the query behind the grid and a chart drawn from the same consumo_, so
    // paper and window show the same months.
    RelatorioHistoricoConsumo relatorio(consumo_.query(), imagemDoGrafico(200),
                                        {textoMaterial(), filtro, textoSugestao()});
    relatorio.Print(this);
}

} // namespace qalta::purchasing
