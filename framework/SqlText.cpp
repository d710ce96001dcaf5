#include "framework/SqlText.h"

namespace qalta::framework {

QString quoteLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString quoteIdentifier(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

qsizetype lastLineContaining(const QStringList& lines, const QString& text) {
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(text))
            found = i;
    return found;
}

void applyTitleSort(QStringList& lines, const QString& fieldName) {
    const qsizetype marker = lastLineContaining(lines, kOrderByMarker);
    if (marker > 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append(kWhereMarker);
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName));
}

} // namespace qalta::framework
