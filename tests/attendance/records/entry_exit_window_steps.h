#pragma once

#include <QDate>
#include <QList>

#include "attendance/records/entry_exit_window.h"
#include "core/ui/list_rows_grid.h"

// What the tests of "Giriş ve Çıkışlar" do with the window again and again.

// The SIRA of each row the grid has read, in list order.
inline QList<qint64> listed(const Tgiriscikisf& w)
{
    QList<qint64> out;
    for (int r = 0; r < w.DBGrid1->rowCount(); ++r)
        out << w.DBGrid1->rowAt(r)->sequence;
    return out;
}

// The window listing one day, shown.
inline void showOnDay(Tgiriscikisf& w, const QDate& day)
{
    w.DateTimePicker1->setDate(day);
    w.DateTimePicker2->setDate(day);
    w.show();
}
