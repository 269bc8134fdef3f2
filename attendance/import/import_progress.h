#pragma once

#include <QString>
#include <QThread>

// The counters of one import, as the window's "Aktarım Bilgileri" shows them.
struct ImportCounters {
    int accepted = 0;        // "Aktarılan Kayıt Sayısı": stored punches and applied special cards
    int unknownCard = 0;     // "Tanımsız Personel": "Tanımsız Kart"
    int invalidDateTime = 0; // "Geçersiz Tarih Saat": "Geçersiz Saat", "Geçersiz Tarih"
    int repeatedCard = 0; // "Tekrar Eden Kart": "Kart Tekrarı", "Kart Tekrarı (M)", "M. Kartı Süre Aşımı"
    int invalidTerminal = 0;    // "Geçersiz Terminal"
    int invalidSpecialCard = 0; // "Geçersiz Mazeret Kartı": "Geçersiz M. Kartı"

    int rejected() const
    {
        return unknownCard + invalidDateTime + repeatedCard + invalidTerminal + invalidSpecialCard;
    }
    bool operator==(const ImportCounters&) const = default;
};

// A rejected line as the reject grid lists it.
struct RejectedLine {
    QString line;   // as read, without its line end
    QString reason; // "Geçersiz Saat", "Tanımsız Kart", ...
    QString value;  // the slice that failed
    bool operator==(const RejectedLine&) const = default;
};

// What the import window follows while a transfer runs; every call comes from inside the run.
class ImportObserver {
public:
    virtual ~ImportObserver() = default;
    // The checks passed and the import begins: the window empties its grid, memo and counters.
    virtual void importStarting() {}
    // The number of lines to read (the gauge's maximum).
    virtual void linesToRead(int count) { Q_UNUSED(count); }
    // One line read, whatever became of it.
    virtual void lineRead() {}
    virtual void lineAccepted(const QString& line, const ImportCounters& counters)
    {
        Q_UNUSED(line);
        Q_UNUSED(counters);
    }
    virtual void lineRejected(const RejectedLine& rejected, const ImportCounters& counters)
    {
        Q_UNUSED(rejected);
        Q_UNUSED(counters);
    }
    // Nothing was stored after all (the commit was refused, an error rolled everything back):
    // what was shown as taken was not.
    virtual void importFailed() {}
    // Waits a while: for another import of the same program root to end, or before a run is
    // tried again. A window goes on painting meanwhile.
    virtual void pause(int ms) { QThread::msleep(ulong(ms)); }
};
