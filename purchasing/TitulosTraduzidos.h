#pragma once

// A grid model whose column titles are source texts of the translation: shown in the current language
// and shown again in the new one after a language change, without resetting the grid.

#include "db/RecordSetModel.h"

#include <QCoreApplication>
#include <QStringList>

namespace qalta::purchasing {

template <class Model> class TitulosTraduzidos : public Model {
public:
    using Model::Model;

    // The columns, each title a source text of `context` (marked with QT_TRANSLATE_NOOP or QT_TR_NOOP).
    void setColumnsTraduzidas(const char* context, QList<db::ColumnSpec> columns) {
        context_ = context;
        fontes_.clear();
        for (db::ColumnSpec& column : columns) {
            fontes_.append(column.title);
            column.title = traduz(column.title);
        }
        Model::setColumns(columns);
    }

    // Titles again in the language now installed; the views repaint their headers.
    void retraduzTitulos() {
        const int count = static_cast<int>(std::min(fontes_.size(), this->columns_.size()));
        for (int i = 0; i < count; ++i) {
            this->columns_[i].title = traduz(fontes_.at(i));
        }
        if (count > 0) {
            emit this->headerDataChanged(Qt::Horizontal, 0, count - 1);
        }
    }

private:
    QString traduz(const QString& fonte) const {
        return fonte.isEmpty() ? fonte : QCoreApplication::translate(context_, fonte.toUtf8().constData());
    }

    const char* context_ = "";
    QStringList fontes_;
};

} // namespace qalta::purchasing
