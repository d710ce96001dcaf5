/*
 * Runs one SQL text with named parameters through libpq and loads the rows it returns into the
 * RecordSet. Text edits are picked up by syncText(), which reparses and closes an outdated result;
 * prepare() then turns the bound parameters into libpq's arrays, run() chooses the connection and
 * sorts out errors, and loadResult() copies the rows. Parameters must be bound before open() or
 * execSQL(). A cancellable run waits in runWaiting() while application events are processed, so
 * other code can call in meanwhile; the database's busy flag and running_, runningOn_ and
 * cancelRequested_ govern what that code can do.
 */
#include "db/Query.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/SqlParameters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <limits>
#include <malloc.h>
#include <poll.h>
#include <vector>

namespace qalta::db {
namespace {

// Type OIDs of pg_type that the layer maps.
enum PgType : Oid {
    // PostgreSQL's built-in types have the same OIDs in every database, so they can be constants
    // and need no lookup.
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

constexpr int varlenaHeader = 4;

// A PGresult belongs to libpq and has to be released with PQclear(); the smart pointer does so on
// the paths that throw as well.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Numeric columns are read as doubles. Types without a case, such as text or uuid, become String
// and keep the server's text form. Memo does not come out of here.
FieldType fieldTypeOf(Oid type) {
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return FieldType::Integer;
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return FieldType::Float;
    case DateOid:
        return FieldType::Date;
    case TimestampOid:
    case TimestamptzOid:
        return FieldType::DateTime;
    case BoolOid:
        return FieldType::Boolean;
    case ByteaOid:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// PostgreSQL stores the length of varchar(n) and char(n) as n + 4 in the type modifier:
// varchar(20) arrives as 24 and gives 20. A column without a length has -1 and gives 0, which
// means unbounded.
int fieldSizeOf(Oid type, int modifier) {
    if ((type == VarcharOid || type == BpcharOid) && modifier > varlenaHeader)
        return modifier - varlenaHeader;
    return 0;
}

// Reads the server's ISO form. With a zone the moment is converted to local time; without one the
// digits are taken as local time unchanged.
QDateTime parseTimestamp(QByteArray text, bool withZone) {
    text.replace(' ', 'T');
    if (withZone) { // "+03" -> "+03:00", as Qt's ISO parser wants the minutes
        const qsizetype sign = std::max(text.lastIndexOf('+'), text.lastIndexOf('-'));
        // Only an offset of hours alone is completed: in "2024-03-05T14:07:09+03" the sign is 3
        // characters from the end, in "+05:30" it is 6. Comparing with the position of the T keeps
        // a hyphen of the date from being taken for the sign.
        if (sign > text.indexOf('T') && text.size() - sign == 3)
            text += ":00";
    }
    const QDateTime value = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    return withZone ? value.toLocalTime() : value;
}

double parseFloat(const QByteArray& text) {
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return text.toDouble();
}

// Expects a cell that is not null and a result in text format. PQgetvalue() returns an empty
// string for a null, so the caller has to test PQgetisnull() beforehand.
QVariant parseValue(const PGresult* result, int row, int column, FieldType type) {
    const char* raw = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case FieldType::Integer:
        return QVariant::fromValue<qint64>(QByteArray(raw, length).toLongLong());
    case FieldType::Float:
        return parseFloat(QByteArray(raw, length));
    case FieldType::Date:
        return QDate::fromString(QString::fromLatin1(raw, length), Qt::ISODate);
    case FieldType::DateTime:
        // Both timestamp types map to DateTime, so the column's OID is needed again to tell
        // whether the text carries an offset.
        return parseTimestamp(QByteArray(raw, length), PQftype(result, column) == TimestamptzOid);
    case FieldType::Boolean:
        return raw[0] == 't';
    case FieldType::Blob: {
        size_t size = 0;
        // In text format bytea arrives escaped. PQunescapeBytea() returns its own allocation,
        // which is copied into the QByteArray and then released with PQfreemem().
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &size);
        QByteArray data(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return data;
    }
    default:
        return QString::fromUtf8(raw, length);
    }
}

// The type announced to the server. Floats go as numeric, so that 0.1 compared with a numeric
// column is exactly 0.1 and the comparison is not done in binary floating point. Text from
// prepare() goes with 0, which lets the server infer the type from its place: in "id = $1" it
// becomes the type of id.
Oid bindingType(FieldType type, bool typedText) {
    switch (type) {
    case FieldType::Float:
        return NumericOid;
    case FieldType::Integer:
        return Int8Oid;
    case FieldType::Date:
        return DateOid;
    case FieldType::DateTime:
        return TimestampOid;
    case FieldType::Boolean:
        return BoolOid;
    case FieldType::Blob:
        return ByteaOid;
    case FieldType::String:
    case FieldType::Memo:
        return typedText ? Oid{TextOid} : Oid{0};
    }
    return 0;
}

// Writes a non-null value in the form the server reads whatever the application's locale: a dot as
// decimal separator and ISO dates. Blobs are the exception, their raw bytes being sent in binary
// format.
QByteArray bindingText(const Param& p) {
    const QVariant& v = p.value();
    switch (p.type()) {
    case FieldType::Float:
        // The shortest digits that read back as the same double: 0.1 is sent as "0.1", without a
        // tail of binary noise.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case FieldType::Integer:
        return QByteArray::number(v.toLongLong());
    case FieldType::Date:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case FieldType::DateTime:
        // Milliseconds are kept and no offset is written, in line with the timestamp type without
        // zone that bindingType() gives.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1();
    case FieldType::Boolean:
        return v.toBool() ? "true" : "false";
    case FieldType::Blob:
        return v.toByteArray();
    case FieldType::String:
    case FieldType::Memo: {
        // Text goes to libpq as a C string, which a NUL would cut short; PostgreSQL text cannot hold
        // one anyway, so it is dropped and the rest of the text kept.
        QString text = v.toString();
        text.remove(QChar(0));
        return text.toUtf8();
    }
    }
    return QByteArray();
}

// A large result, once its rows are converted and it is freed, leaves free memory between the rows
// that stay; the system gets those pages back, so the process keeps about what the rows need.
void returnFreedMemory(qint64 valuesLoaded) {
    // Counts values, not rows: 5000 rows of 20 columns reach it.
    constexpr qint64 largeResult = 100000;
    if (valuesLoaded >= largeResult)
        malloc_trim(0);
}

} // namespace

// --- Param

void Param::bind(FieldType type, QVariant value) {
    // The typed setters end here. A null also counts as bound: it is sent as NULL, whereas
    // prepare() refuses a parameter that was not set.
    type_ = type;
    value_ = std::move(value);
    bound_ = true;
}

void Param::setFloat(double value) {
    bind(FieldType::Float, value);
}
void Param::setInteger(qint64 value) {
    bind(FieldType::Integer, QVariant::fromValue<qint64>(value));
}
// As on the original server, an empty text is a null.
void Param::setString(const QString& value) {
    bind(FieldType::String, value.isEmpty() ? QVariant() : QVariant(value));
}
void Param::setDate(const QDate& value) {
    bind(FieldType::Date, value.isValid() ? QVariant(value) : QVariant());
}
void Param::setDateTime(const QDateTime& value) {
    bind(FieldType::DateTime, value.isValid() ? QVariant(value) : QVariant());
}
void Param::setBool(bool value) {
    bind(FieldType::Boolean, value);
}
void Param::setBytes(const QByteArray& value) {
    // An empty but non-null array is sent as zero bytes; a null one becomes NULL.
    bind(FieldType::Blob, value.isNull() ? QVariant() : QVariant(value));
}
// The type still matters for a null, because the server is told it along with the value.
void Param::setNull(FieldType type) {
    bind(type, QVariant());
}

// Chooses the parameter's type from the type the variant holds. Types without a case go as text.
void Param::setValue(const QVariant& value) {
    if (!value.isValid()) {
        // An invalid variant says nothing about a type, so the one from the last binding is kept.
        bind(type_, QVariant());
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        setFloat(value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        setInteger(value.toLongLong());
        break;
    case QMetaType::QDate:
        setDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        setDateTime(value.toDateTime());
        break;
    case QMetaType::Bool:
        setBool(value.toBool());
        break;
    case QMetaType::QByteArray:
        setBytes(value.toByteArray());
        break;
    default:
        setString(value.toString());
        break;
    }
}

// Makes the parameter unbound, not null, so running the query fails until it is set again. type_
// stays as it was and is reused if setValue() then gets an invalid variant.
void Param::clear() {
    value_ = QVariant();
    bound_ = false;
}

// --- Query

struct Query::Prepared {
    // The arrays libpq takes for one run. The vectors run in parallel: index 0 describes $1, index
    // 1 describes $2.
    QByteArray statement;
    std::vector<QByteArray> texts;
    // Points into the byte arrays of `texts`, which must stay unchanged as long as these pointers
    // are used; nullptr stands for NULL.
    std::vector<const char*> values;
    std::vector<Oid> types;
    std::vector<int> lengths;
    std::vector<int> formats;

    int count() const { return static_cast<int>(values.size()); }
};

namespace {

// The 1-based number of an untyped parameter the server could not type, or 0.
int undeterminedParameter(const PGresult* result, const std::vector<Oid>& types) {
    // 42P18 is PostgreSQL's code for a parameter type it cannot determine. A null result carries
    // no such code and so gives 0 as well.
    if (PQresultStatus(result) != PGRES_FATAL_ERROR ||
        QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) != "42P18")
        return 0;
    const QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    // The number is in the message only: "... of parameter $2" gives 2. If other text follows the
    // digits, toInt() gives 0 and the error is left to the caller.
    const qsizetype dollar = message.lastIndexOf(u'$');
    const int number = dollar < 0 ? 0 : message.mid(dollar + 1).toInt();
    // A parameter that already has a type is not reported again, which is what ends the retry loop
    // in execute().
    if (number < 1 || number > static_cast<int>(types.size()) || types[static_cast<size_t>(number - 1)] != 0)
        return 0;
    return number;
}

} // namespace

Query::Query(const QString& alias, QObject* parent) : RecordSet(parent), alias_(alias) {}

Query::~Query() {
    // The database keeps track of open queries, so this one has to leave its list before it goes
    // away.
    if (openOn_ != nullptr)
        openOn_->unregisterOpenQuery(this);
}

void Query::setDatabaseAlias(const QString& alias) {
    // The open result came from the old alias's database, so it is closed before the alias
    // changes.
    close();
    alias_ = alias;
}

Database& Query::database() const {
    return Database::byAlias(alias_);
}

QStringList& Query::sql() {
    syncText();
    return sql_;
}

void Query::setSql(const QStringList& lines) {
    sql_ = lines;
    // Takes effect at once: different lines close an open result, the same lines leave it open.
    syncText();
}

QString Query::text() const {
    return sql_.join(u'\n');
}

// An edited text makes the query inactive right away, even before syncText() has closed the rows
// loaded for the old text.
bool Query::isActive() const {
    return RecordSet::isActive() && (!parsed_ || sql_ == parsedLines_);
}

// The text is compared with the one last parsed on every use, so edits made through sql() take
// effect (and close the result) even though they happen behind the query's back.
void Query::syncText() {
    if (parsed_ && sql_ == parsedLines_)
        return;
    if (RecordSet::isActive())
        close();
    const ParsedStatement parsed = parseParameters(text());
    statement_ = parsed.text;
    paramOrder_ = parsed.names;
    // try_emplace() leaves an existing entry alone, so values bound earlier survive an edit of the
    // text. Keys are in upper case, so "id" and "ID" are one parameter.
    for (const QString& name : paramOrder_)
        params_.try_emplace(name.toUpper(), name);
    parsedLines_ = sql_;
    parsed_ = true;
}

Param* Query::findParam(const QString& name) {
    syncText();
    // Looks through the names of the current text and not through params_, which still holds
    // parameters that an earlier text used.
    for (const QString& known : paramOrder_)
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return &params_.at(known.toUpper());
    return nullptr;
}

Param& Query::param(const QString& name) {
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

QStringList Query::paramNames() {
    syncText();
    return paramOrder_;
}

int Query::paramCount() {
    syncText();
    return static_cast<int>(paramOrder_.size());
}

// Builds the arrays for one run and throws before anything is sent if a parameter has no value.
// Nothing is prepared on the server.
Query::Prepared Query::prepare() {
    syncText();
    Prepared p;
    p.statement = statement_.toUtf8();
    for (const QString& name : paramOrder_) {
        const Param& param = params_.at(name.toUpper());
        if (!param.isBound())
            throw DatabaseError(QStringLiteral("Parâmetro '%1' sem valor").arg(name));
        const bool binary = param.type() == FieldType::Blob;
        p.texts.push_back(param.isNull() ? QByteArray() : bindingText(param));
        p.types.push_back(bindingType(param.type(), false));
        // libpq uses the length for binary values only; text ones are read up to their terminating
        // NUL.
        p.lengths.push_back(static_cast<int>(p.texts.back().size()));
        p.formats.push_back(binary ? 1 : 0);
    }
    // A null becomes a null pointer, which libpq sends as NULL. The empty text stored for it in
    // `texts` would arrive as an empty string instead.
    for (size_t i = 0; i < p.texts.size(); ++i)
        p.values.push_back(params_.at(paramOrder_.at(static_cast<qsizetype>(i)).toUpper()).isNull()
                               ? nullptr
                               : p.texts[i].constData());
    return p;
}

void Query::setCancellable(bool cancellable, QEventLoop::ProcessEventsFlags flags) {
    cancellable_ = cancellable;
    waitFlags_ = flags;
}

void Query::setWaitHook(WaitHook hook, int intervalMs) {
    waitHook_ = std::move(hook);
    // At least 1 ms: with 0, poll() would return at once and the wait would spin; with a negative
    // value it would block without a limit and no events would be processed.
    waitIntervalMs_ = std::max(1, intervalMs);
}

void Query::open() {
    // Only the text decides whether an open query is up to date. After binding new parameter
    // values, call close() first or the old rows stay.
    if (isActive())
        return;
    run(true);
    // Comes after run() because by then the PGresult has been released and its memory can be given
    // back.
    returnFreedMemory(qint64{recordCount()} * fieldCount());
}

void Query::openCancellable() {
    const bool previous = cancellable_;
    cancellable_ = true;
    // The destructor puts the setting back also when open() throws, as it does after a cancel.
    struct Restore {
        Query* q;
        bool previous;
        ~Restore() { q->cancellable_ = previous; }
    } restore{this, previous};
    open();
}

qint64 Query::execSQL() {
    run(false);
    return rowsAffected_;
}

// A second call finds nothing registered and no rows, and emits no signal.
void Query::close() {
    if (openOn_ != nullptr) {
        openOn_->unregisterOpenQuery(this);
        openOn_ = nullptr;
    }
    if (!RecordSet::isActive())
        return;
    unload();
    emit afterClose();
}

void Query::cancel() {
    // Works only while runWaiting() has a statement under way; a blocking run cannot be cancelled
    // from here.
    if (!running_ || runningOn_ == nullptr)
        return;
    // Only a request: the server may finish the statement first, and then its ordinary result is
    // used. If it does stop, the error comes back through runWaiting() and run() throws
    // QueryCancelled.
    cancelRequested_ = true;
    PGcancel* handle = PQgetCancel(runningOn_);
    if (handle == nullptr)
        return;
    char message[256] = {};
    PQcancel(handle, message, sizeof message);
    PQfreeCancel(handle);
}

void Query::run(bool wantRows) {
    Database& db = database();
    // While a cancellable statement waits, event handlers can reach this point. A connection takes
    // one statement at a time, so they get an error here.
    if (db.isBusy())
        throw DatabaseError(
            QStringLiteral("Outra instrução ainda está em execução na conexão %1").arg(alias_));
    Prepared prepared = prepare();
    PGconn* conn = readOnlyWork_ ? db.connectionForRead() : db.connection();
    QString failedStep;
    ResultPtr result(execute(db, conn, prepared, failedStep));
    // A read that failed elsewhere (a read server gone, or a conflict with its replay) is read again
    // here: it changed nothing.
    if (conn != db.currentConnection() &&
        (!result || (PQresultStatus(result.get()) != PGRES_TUPLES_OK && !wasCancelled(result.get())))) {
        db.readFailedOn(conn);
        conn = db.connection();
        // `prepared` still has the parameter types settled during the first attempt. A cancelled
        // read does not get here, so a cancel is not answered by running the statement again.
        result.reset(execute(db, conn, prepared, failedStep));
    }
    // No result at all means that libpq itself failed, not the statement; failedStep names the
    // call that did.
    if (!result)
        db.raiseConnectionError(failedStep);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // Has to be read before cancelRequested_ is reset, since wasCancelled() depends on it.
        const bool cancelled = wasCancelled(result.get());
        cancelRequested_ = false;
        if (cancelled)
            throw QueryCancelled(DatabaseError::Parts{
                QStringLiteral("ERROR"),
                QStringLiteral("57014"),
                QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY)),
                {},
                {}});
        db.raiseResultError(result.get());
    }
    cancelRequested_ = false;
    // PQcmdTuples() gives an empty string for statements without a row count, such as CREATE
    // TABLE, and that reads as 0.
    rowsAffected_ = QByteArray(PQcmdTuples(result.get())).toInt();
    if (!wantRows) {
        // Outside a transaction the statement committed on its own.
        if (!db.inTransaction())
            db.noteCommit();
        return;
    }
    // PGRES_COMMAND_OK gets this far: the statement ran but has no columns, as an UPDATE without
    // RETURNING.
    if (status != PGRES_TUPLES_OK)
        throw DatabaseError(QStringLiteral("A instrução não retornou um conjunto de registros"));
    // The rows are in place and the query is registered before the signals go out, so their
    // handlers find it open.
    loadResult(result.get());
    openOn_ = &db;
    db.registerOpenQuery(this);
    emit afterOpen();
    emit afterScroll();
}

bool Query::wasCancelled(const PGresult* result) const {
    // The server reports 57014 for its own statement timeout too. Checking cancelRequested_ as
    // well keeps a timeout an ordinary error.
    return cancelRequested_ && result != nullptr &&
           QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) == "57014";
}

// Returns a result the caller owns and must clear, or nullptr with failedStep set.
PGresult* Query::execute(Database& db, PGconn* conn, Prepared& prepared, QString& failedStep) {
    ResultPtr result(cancellable_ ? runWaiting(db, conn, prepared, failedStep)
                                  : runBlocking(conn, prepared, failedStep));
    // A text parameter whose type the server cannot infer from its place ("$1 IS NULL") is sent
    // again as text; the statement did not run.
    while (const int untyped = undeterminedParameter(result.get(), prepared.types)) {
        // Each round turns one 0 into text, so the loop runs at most once for each parameter.
        prepared.types[static_cast<size_t>(untyped - 1)] = TextOid;
        result.reset(cancellable_ ? runWaiting(db, conn, prepared, failedStep)
                                  : runBlocking(conn, prepared, failedStep));
    }
    return result.release();
}

// The calling thread stands still until the server answers. The last argument, 0, asks for results
// in text format, which parseValue() relies on.
PGresult* Query::runBlocking(PGconn* conn, const Prepared& p, QString& failedStep) {
    PGresult* result = PQexecParams(conn, p.statement.constData(), p.count(), p.types.data(), p.values.data(),
                                    p.lengths.data(), p.formats.data(), 0);
    if (result == nullptr)
        failedStep = QStringLiteral("PQexecParams");
    return result;
}

// Sends the statement and waits for it on the socket while the application keeps painting. The
// session stays busy whichever connection runs it: events that arrive meanwhile start nothing on it.
PGresult* Query::runWaiting(Database& db, PGconn* conn, const Prepared& p, QString& failedStep) {
    // When sending fails the busy state has not been set yet, so there is nothing to undo.
    if (PQsendQueryParams(conn, p.statement.constData(), p.count(), p.types.data(), p.values.data(),
                          p.lengths.data(), p.formats.data(), 0) == 0) {
        failedStep = QStringLiteral("PQsendQueryParams");
        return nullptr;
    }
    db.setBusy(true);
    running_ = true;
    runningOn_ = conn;
    cancelRequested_ = false;
    // Ends the busy state on each way out, exceptions included. During an exception it runs after
    // the catch block below, so abandon() still finds running_ and runningOn_ set, as cancel()
    // requires.
    struct Idle {
        Query* q;
        Database& db;
        ~Idle() {
            q->running_ = false;
            q->runningOn_ = nullptr;
            db.setBusy(false);
        }
    } idle{this, db};

    ResultPtr kept;
    for (;;) {
        // Once PQisBusy() is 0, PQgetResult() below returns without blocking.
        while (PQisBusy(conn) != 0) {
            // Wakes when data arrives or the interval is over, whichever comes first, so the
            // interval is the longest pause between two rounds of event processing.
            pollfd fd{PQsocket(conn), POLLIN, 0};
            ::poll(&fd, 1, waitIntervalMs_);
            if (PQconsumeInput(conn) == 0) {
                failedStep = QStringLiteral("PQconsumeInput");
                return nullptr;
            }
            try {
                // Handlers run here may call cancel(). The loop then goes on as before until the
                // server's answer arrives.
                QCoreApplication::processEvents(waitFlags_);
                if (waitHook_)
                    waitHook_();
            } catch (...) {
                // Whoever ends the wait (a window's silent abort, say) ends the statement too, so
                // the session is free for the next one.
                abandon(conn);
                throw;
            }
        }
        // libpq accepts no new statement on the connection until PQgetResult() has returned null,
        // so the loop goes on after the first result.
        PGresult* next = PQgetResult(conn);
        if (next == nullptr)
            break;
        // Keep the first failure, otherwise the last result.
        if (!kept || PQresultStatus(kept.get()) != PGRES_FATAL_ERROR)
            kept.reset(next);
        else
            PQclear(next);
    }
    if (!kept)
        failedStep = QStringLiteral("PQgetResult");
    return kept.release();
}

// The cancel request goes first to keep the draining short; if it fails, the loop waits for the
// statement to end by itself. Without the draining, the connection would refuse the next
// statement.
void Query::abandon(PGconn* conn) {
    cancel();
    while (PGresult* pending = PQgetResult(conn)) // blocks until the server has stopped
        PQclear(pending);
}

// Copies the values out of the result, so the caller can clear it afterwards.
void Query::loadResult(const PGresult* result) {
    const int columns = PQnfields(result);
    const int count = PQntuples(result);
    QList<FieldDef> defs;
    QList<FieldType> types;
    for (int c = 0; c < columns; ++c) {
        const FieldType type = fieldTypeOf(PQftype(result, c));
        defs.append(FieldDef{QString::fromUtf8(PQfname(result, c)), type,
                             fieldSizeOf(PQftype(result, c), PQfmod(result, c)), false});
        types.append(type);
    }
    RowStore rows(types, count);
    rows.setSharingTexts(true);
    // Null cells are skipped and stay unset; parseValue() would turn their empty text into 0 or
    // false.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < count; ++r)
            if (PQgetisnull(result, r, c) == 0)
                rows.setValue(r, c, parseValue(result, r, c, types.at(c)));
    rows.setSharingTexts(false);
    load(defs, std::move(rows));
}

} // namespace qalta::db
