/*
 * Builds the connection's four queries and chains them. Scrolling qrtema re-queries qrvoprosi for
 * that theme's numtema, and scrolling qrvoprosi re-queries qrotveti for that question's id.
 * Opening and closing run in master-then-detail and detail-then-master order. Settings are read by
 * position, and theme counts are written with a fallback for banks that refuse writes.
 */
#include "bank/datmod.h"

namespace bank {

DatMod::DatMod(Database conn)
    : Conn(std::move(conn)),
      qrtema(Conn, "select * from Tema order by numtema;"),
      qrvoprosi(Conn, "select * from Voprosi where idtest=:idtest order by idvopr;"),
      qrotveti(Conn, "select * from Otveti where idvopr=:idvopr order by idotv ;"),
      tbSettings(Conn, "select * from Settings order by id;") {
    // The handlers capture this, which is why the class cannot be copied.
    wireChain();
}

void DatMod::wireChain() {
    qrtema.afterScroll = [this] { qrtemaAfterScroll(); };
    qrvoprosi.afterScroll = [this] { qrvoprosiAfterScroll(); };
}

void DatMod::openChain() {
    qrtema.open();
    // With no themes, both details are closed, so none keeps rows of an earlier theme.
    if (qrtema.isEmpty()) {
        qrvoprosi.close();
        qrotveti.close();
    }
}

void DatMod::closeChain() {
    // Details close before their masters.
    qrotveti.close();
    qrvoprosi.close();
    qrtema.close();
}

void DatMod::qrtemaAfterScroll() {
    qrvoprosi.close();
    // Questions are matched to a theme by its numtema, not its id.
    qrvoprosi.setParam("idtest", qrtema.field("numtema").toInt());
    qrvoprosi.open();
    if (qrvoprosi.isEmpty()) qrotveti.close();
}

void DatMod::qrvoprosiAfterScroll() {
    qrotveti.close();
    qrotveti.setParam("idvopr", qrvoprosi.field("id").toInt());
    qrotveti.open();
}

std::array<std::string, kSettingsCount> DatMod::readSettings() {
    std::array<std::string, kSettingsCount> values;
    tbSettings.open();
    tbSettings.first();
    // Exactly kSettingsCount records are read in id order, advancing after each one.
    for (int k = 0; k < kSettingsCount; ++k) {
        values[k] = tbSettings.field("SettingValue").toText();
        tbSettings.next();
    }
    return values;
}

bool DatMod::writeThemeCount(std::int64_t themeId, int count) {
    // A connection opened read-only is not even tried.
    if (Conn.isReadOnly()) return false;
    try {
        auto update = Conn.prepare("UPDATE Tema SET kolvopr = ? WHERE id = ?");
        update.bind(1, count).bind(2, themeId).run();
        return true;
    } catch (const BankError&) {
        // A bank on a share that refuses writes still loads; only the count stays.
        if ((sqlite3_errcode(Conn.handle()) & 0xff) == SQLITE_READONLY) return false;
        throw;
    }
}

}  // namespace bank
