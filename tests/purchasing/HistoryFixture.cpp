/*
 * Seeds the test database with a stock ledger and recomputes the monthly figures from its raw
 * rows, so that tests have expected values that do not come from the statement under test.
 * mesesDoRazao takes its rows from razao and sees only what is already stored, so carregaHistorico
 * has to run before it. noProximoModal serves tests whose window blocks in its own event loop: it
 * must be called before the window opens, because its timer does the work from inside that loop.
 */
#include "HistoryFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <libpq-fe.h>
#include <map>

namespace qalta::test {

namespace {

// Receipts now and then, issues every month; quantities with decimals, days up to the 20th so that every
// month has them. Month 0 is the current one, month 1 lies ahead (counted by no month shown).
const char* const kHistorico = R"SQL(
INSERT INTO qalta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
    (92, 'Almoxarifado da Filial', 2, 1);
INSERT INTO qalta_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, codigo_almoxarifado, xyz, lead_time, data_visto) VALUES
    (9101, 'Teste Histórico de Consumo', 'UN', 90, 1, 90, 90, 'X', 30, current_date - 100);
INSERT INTO qalta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, xyz, ativo)
VALUES (9101, 90, 40, 160, 'X', 1), (9101, 92, 10, 50, 'X', 1);
INSERT INTO qalta_mat.conta_corrente_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data_saldo,
                                              tipo_movimento, quantidade, valor)
SELECT 9101, v.almoxarifado, v.empresa,
       (date_trunc('month', current_date) + make_interval(months => m.mes, days => v.dia - 1))::date,
       v.tipo, v.quantidade, v.quantidade * 3
  FROM generate_series(-30, 1) AS m(mes),
       LATERAL (VALUES (90, 1, 1, 'E', CASE WHEN m.mes = -30 THEN 120 END),
                       (90, 1, 2, 'E', CASE WHEN m.mes % 3 = 0 THEN 40 + abs(m.mes) % 5 * 3 END),
                       (90, 1, 5, 'S', 7 + abs(m.mes) % 6),
                       (90, 1, 15, 'S', 4.5 + abs(m.mes) % 3),
                       (90, 2, 20, 'S', 2 + abs(m.mes) % 4 * 0.25),
                       (92, 2, 3, 'E', CASE WHEN m.mes % 4 = 0 THEN 30 END),
                       (92, 2, 10, 'S', 5 + abs(m.mes) % 5),
                       (92, 1, 12, 'E', CASE WHEN m.mes % 6 = 1 THEN 12.25 END))
               AS v(almoxarifado, empresa, dia, tipo, quantidade)
 WHERE v.quantidade IS NOT NULL;
)SQL";

// The quantity carries no sign; `entrada` tells whether it adds to the stock or takes from it.
struct Movimento {
    QDate data;
    bool entrada = false;
    double quantidade = 0;
};

// A zero argument switches its filter off in the SQL itself: company 2 with warehouse 0 gives "(0
// = 0 OR ...) AND (2 = 0 OR codigo_empresa = 2)", which is every warehouse of company 2. The rows
// come in no particular order.
std::vector<Movimento> razao(qint64 empresa, qint64 almoxarifado) {
    const PGconnPtr conn = PurchasingDatabase::instance().db().connect();
    const std::string sql =
        "SELECT data_saldo, tipo_movimento, quantidade FROM qalta_mat.conta_corrente_estoque "
        "WHERE codigo_material = " +
        std::to_string(kMaterialHistorico) + " AND (" + std::to_string(almoxarifado) +
        " = 0 OR codigo_almoxarifado = " + std::to_string(almoxarifado) + ") AND (" +
        std::to_string(empresa) + " = 0 OR codigo_empresa = " + std::to_string(empresa) + ")";
    PGresult* result = PQexec(conn.get(), sql.c_str());
    std::vector<Movimento> movimentos;
    // An ASSERT cannot be used in a function that returns a value. After a failed query PQntuples
    // gives 0, so the test is marked failed, the loop is skipped and the result is still cleared.
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQresultErrorMessage(result);
    movimentos.reserve(static_cast<size_t>(PQntuples(result)));
    for (int row = 0; row < PQntuples(result); ++row) {
        movimentos.push_back({QDate::fromString(QString::fromLatin1(PQgetvalue(result, row, 0)), Qt::ISODate),
                              PQgetvalue(result, row, 1)[0] == 'E', std::stod(PQgetvalue(result, row, 2))});
    }
    PQclear(result);
    return movimentos;
}

} // namespace

void carregaHistorico() {
    // The static's initializer runs once per process however many tests call this; a second insert
    // of the ledger rows would double the sums.
    static const bool carregado = [] {
        PurchasingDatabase::instance().db().exec(kHistorico);
        return true;
    }();
    (void)carregado;
}

QList<MesDoRazao> mesesDoRazao(qint64 empresa, qint64 almoxarifado, const QDate& hoje) {
    const QDate atual(hoje.year(), hoje.month(), 1);
    // Two months more at the start: the first averages reach back to them.
    std::map<QDate, MesDoRazao> porMes;
    // 27 months are prepared though 25 are returned: the average of month -24 needs the issues of
    // months -25 and -26.
    for (int i = -26; i <= 0; ++i) {
        porMes[atual.addMonths(i)].mes = atual.addMonths(i);
    }
    const std::vector<Movimento> movimentos = razao(empresa, almoxarifado);
    for (auto& [inicio, mes] : porMes) {
        const QDate fim = inicio.addMonths(1);
        for (const Movimento& m : movimentos) {
            // The balance takes in everything before the month's end, including movements older
            // than the first month in the map. `fim` is the first day of the next month and is
            // itself left out.
            if (m.data < fim) {
                mes.estoqueFinal += m.entrada ? m.quantidade : -m.quantidade;
            }
            if (m.data >= inicio && m.data < fim) {
                (m.entrada ? mes.entradas : mes.saidas) += m.quantidade;
            }
        }
    }
    QList<MesDoRazao> meses;
    for (int i = -24; i <= 0; ++i) {
        MesDoRazao mes = porMes.at(atual.addMonths(i));
        // For company 1 in warehouse 90 the seed issues 11.5 in the current month, 13.5 in the one
        // before and 15.5 two months back, so the current month's average is 40.5 / 3 = 13.5.
        mes.mediaTrimestre = (porMes.at(atual.addMonths(i - 2)).saidas +
                              porMes.at(atual.addMonths(i - 1)).saidas + mes.saidas) /
                             3;
        meses.append(mes);
    }
    return meses;
}

void noProximoModal(const std::function<void(QWidget*)>& user) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto* desde = new QElapsedTimer;
    desde->start();
    // Both ways out of the poll delete the timer, and the clock goes with it.
    QObject::connect(poll, &QTimer::destroyed, [desde] { delete desde; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, desde, user] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            // Never left waiting for a later test's windows.
            if (desde->elapsed() > 10000) {
                ADD_FAILURE() << "no modal window showed";
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        // Stopped before anything else, because the wait below processes events and another
        // timeout would run `user` a second time.
        poll->stop();
        poll->deleteLater();
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QApplication::setActiveWindow(modal);
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        user(modal);
        // The comparison comes first so that a window `user` has already closed is not asked
        // whether it is visible.
        if (modal == QApplication::activeModalWidget() && modal->isVisible()) {
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    poll->start();
}

void deixaAssentar() {
    // Unlike a plain sleep, qWait keeps processing events during the 300 ms.
    QTest::qWait(300);
}

} // namespace qalta::test
