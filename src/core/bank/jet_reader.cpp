/*
 * Reads requested tables of an Access (Jet 4 or ACE) file into rows of Values, with libmdb used
 * only for page reads, table definitions, column lists and the walk over a table's data pages. Row
 * slots, moved-row links, field bounds and memo chains are decoded here instead. readJetTables
 * builds a JetFile, which loads the whole file into memory, checks its header and opens libmdb
 * over that buffer. It then reads the MSysObjects catalog, finds each requested local table by
 * case-insensitive name, checks and opens its definition, and decodes the asked columns of every
 * live row. Every page number or offset taken from the file is checked against the page count or
 * the page and row bounds before use, and any inconsistency throws BankError through damaged.
 */
#include "bank/jet_reader.h"

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

#include "bank/bank_error.h"
#include "bank/jet_text.h"

#ifdef QUIZ_HAVE_LIBMDB
// mdbtools.h includes glib and iconv inside its own extern "C" block, where the C++
// parts of glib's headers do not compile; included first, their guards keep them out.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>
#endif

namespace bank {

#ifndef QUIZ_HAVE_LIBMDB

// Without libmdb every Jet file is refused outright and the requests are never looked at.
std::vector<JetTable> readJetTables(const std::string& path, const std::vector<JetTableRequest>&) {
    throw BankError("Файл «" + path + "» — база Access (Jet), а эта сборка программы не умеет их читать");
}

#else

namespace {

// libmdb reads the pages, the system catalog's and the tables' definitions and the
// tables' page maps. Rows and memo values are taken apart here: libmdb 1.0 mistakes
// rows deleted in Access for live ones and skips rows that Access moved to another
// page, cuts memo values at its bind size, and trusts every offset in the file.
constexpr std::size_t kPageSize = 4096;  // Jet 4 and the Access 2007+ formats
// A data page keeps its row count as a 16-bit value here, followed at once by one 16-bit slot per
// row, so slot i lies at kRowCountOffset + 2 + 2 * i.
constexpr std::size_t kRowCountOffset = 0x0c;
// The low 13 bits of a slot give the row's start offset within the page; the bits above them carry
// the two flags that follow.
constexpr unsigned kRowOffsetMask = 0x1fff;
// forEachLiveRow skips a row with this slot flag before its bytes are ever located.
constexpr unsigned kDeletedRow = 0x8000;
constexpr unsigned kMovedRow = 0x4000;  // the row holds only where it now lives
// Values of a page's first byte, checked before a page reached through a link from the file is
// used.
constexpr unsigned char kDataPage = 0x01;
constexpr unsigned char kTableDefinitionPage = 0x02;
constexpr unsigned long kCatalogDefinitionPage = 2;  // MSysObjects
// The catalog Type of a table stored in this file; readJetTables looks only at objects of this
// type.
constexpr long kCatalogLocalTable = 1;
// A memo field starts with a 32-bit word whose low 24 bits are the length and whose top byte is
// the storage kind, followed by a 32-bit pointer; memoBytes refuses anything shorter than the
// whole header, and inline text starts right after it.
constexpr std::size_t kMemoHeaderSize = 12;
// Storage kinds, compared with the top byte of the memo header's first word.
constexpr unsigned kMemoInline = 0x80;
constexpr unsigned kMemoOnePage = 0x40;
constexpr unsigned kMemoPageChain = 0x00;
// Bounds how many moved-row links liveRow follows, so a cycle of links ends in damaged instead of
// an endless loop.
constexpr int kMaxMoveHops = 8;

// Offsets in a table definition page (Jet 4).
constexpr std::size_t kDefNextPage = 4;
constexpr std::size_t kDefRowCount = 16;
// Column counts are 16-bit and index counts 32-bit; the usage and free map fields are pointers
// whose bits above the low byte are a page number, hence the >> 8 where they are checked.
constexpr std::size_t kDefVarColumnCount = 43;
constexpr std::size_t kDefColumnCount = 45;
constexpr std::size_t kDefIndexCount = 47;
constexpr std::size_t kDefRealIndexCount = 51;
constexpr std::size_t kDefUsageMap = 55;
constexpr std::size_t kDefFreeMap = 59;

// Little-endian readers for the fixed-width integers in pages and fields; the caller makes sure
// that 2 or 4 bytes are in bounds.
std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Table and column names match whatever the case of their letters, compared byte by byte with
// strcasecmp.
bool sameName(const char* a, const std::string& b) { return strcasecmp(a, b.c_str()) == 0; }

// Where one row lies inside its page.
struct RowSpan {
    // Points into one of libmdb's page buffers, so a span is valid only until the next page read
    // into that buffer.
    const unsigned char* data;
    std::size_t size;
};

// One MSysObjects row; definitionPage is the low 24 bits of the object's Id, the page where
// readJetTables opens its definition.
struct CatalogObject {
    std::string name;
    long type = 0;
    unsigned long definitionPage = 0;
};

// Deleters, so the libmdb handle and each table definition are released on every exception thrown
// through damaged.
struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableDefFree {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDefPtr = std::unique_ptr<MdbTableDef, TableDefFree>;

// A table definition with the catalog entry it points back to.
struct OpenTable {
    // def is declared after entry and so destroyed first; liveRow reads def.entry, so the entry
    // must live at least as long as the definition.
    std::unique_ptr<MdbCatalogEntry> entry;
    TableDefPtr def;
};

// Owns the file's bytes and the libmdb handle over them. All page reads go through libmdb's pg_buf
// and alt_pg_buf, so any call that reads a page may overwrite a RowSpan or field pointer taken
// from the same buffer.
class JetFile {
public:
    explicit JetFile(const std::string& path) : path_(path) {
        readBytes();
        checkHeader();
        // Opened only after checkHeader, so libmdb is given a buffer of whole pages with a Jet 4
        // or ACE signature and at least three pages.
        mdb_.reset(mdb_open_buffer(bytes_.data(), bytes_.size(), MDB_NOFLAGS));
        if (!mdb_) damaged("заголовок файла не читается");
    }

    std::vector<CatalogObject> readCatalog();
    OpenTable openTable(const std::string& name, unsigned long definitionPage, int objectType);
    std::vector<std::vector<Value>> readRows(OpenTable& table, const std::vector<int>& columns);

    // Every damage report goes through here, so each one names the file and carries the same
    // Russian prefix; it never returns.
    [[noreturn]] void damaged(const std::string& detail) const {
        throw BankError("База Access «" + path_ + "» повреждена: " + detail);
    }
    const std::string& path() const { return path_; }

private:
    void readBytes();
    void checkHeader();
    void checkTableDefinition(unsigned long page);
    void checkPageMap(const MdbTableDef& def);
    unsigned long checkedPage(std::uint32_t page, const char* what) const;

    template <class Visit>
    void forEachLiveRow(MdbTableDef& def, Visit visit);
    RowSpan rowOnPage(const unsigned char* page, unsigned row) const;
    RowSpan liveRow(MdbTableDef& def, unsigned long page, unsigned row);
    Value decodeField(const MdbColumn& column, const MdbField& field);
    std::vector<unsigned char> memoBytes(const unsigned char* head, std::size_t size);
    RowSpan longValueRow(std::uint32_t pointer);

    std::string path_;
    std::vector<unsigned char> bytes_;  // must outlive mdb_, which reads from it
    std::unique_ptr<MdbHandle, MdbCloser> mdb_;
    unsigned long pageCount_ = 0;
};

void JetFile::readBytes() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw BankError("Файл базы Access «" + path_ + "» недоступен для чтения");
    // One read of the whole file: byte-by-byte iterators cost more than the parsing.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // When tellg fails or the file is empty, bytes_ stays empty and checkHeader refuses it as not
    // an Access file.
    if (size > 0) {
        bytes_.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes_.data()), size);
        // Trimmed to what was actually read, so a file that shrinks between tellg and read is seen
        // at its real length and caught by the page-size check.
        bytes_.resize(static_cast<std::size_t>(in.gcount()));
    }
    // bad() reports only hard read errors; a short read merely sets eof and is handled by the trim
    // above.
    if (in.bad()) throw BankError("Файл базы Access «" + path_ + "» не читается с диска");
    // A trailing partial page is not counted here; checkHeader refuses such a file as cut short.
    pageCount_ = bytes_.size() / kPageSize;
}

void JetFile::checkHeader() {
    const auto* b = bytes_.data();
    // Byte 0 must be zero and the signature starts at offset 4; the Jet and the ACE signature are
    // both accepted.
    if (bytes_.size() < 0x20 || b[0] != 0 ||
        (std::memcmp(b + 4, "Standard Jet DB", 15) != 0 && std::memcmp(b + 4, "Standard ACE DB", 15) != 0))
        throw BankError("Файл «" + path_ + "» не является базой Access");
    // The version byte sits at 0x14; a Jet 3 file gets its own message here before the page-size
    // check could call it cut short.
    if (b[0x14] == MDB_VER_JET3)
        throw BankError("Файл «" + path_ +
                        "» — база Access 97 (Jet 3); открываются только базы Access 2000 и более новые");
    if (bytes_.size() % kPageSize != 0)
        damaged("файл обрезан: его длина " + std::to_string(bytes_.size()) + " байт не кратна странице в " +
                std::to_string(kPageSize) + " байт");
    // The catalog definition is read from page 2, so pages 0 to 2 must exist.
    if (pageCount_ < 3) damaged("файл обрезан: в нём нет каталога таблиц");
}

// Page 0, where the file header lies, is refused as well as any page at or past the end: with
// pageCount_ 10 only pages 1 to 9 pass.
unsigned long JetFile::checkedPage(std::uint32_t page, const char* what) const {
    if (page == 0 || page >= pageCount_)
        damaged(std::string(what) + " ссылается на страницу " + std::to_string(page) + " за концом файла (" +
                std::to_string(pageCount_) + " страниц) — файл обрезан");
    return page;
}

// libmdb follows the counts and page links of a table definition without checking
// them; a damaged definition is refused here before it gets there.
void JetFile::checkTableDefinition(unsigned long page) {
    MdbHandle* mdb = mdb_.get();
    checkedPage(static_cast<std::uint32_t>(page), "описание таблицы");
    // mdb_read_pg loads into pg_buf, so def below points into that buffer; the continuation reads
    // in the loop overwrite it, which is why every count is checked first.
    if (mdb_read_pg(mdb, page) != static_cast<ssize_t>(kPageSize) || mdb->pg_buf[0] != kTableDefinitionPage)
        damaged("испорчено описание таблицы на странице " + std::to_string(page));
    const unsigned char* def = mdb->pg_buf;
    std::uint32_t columns = le16(def + kDefColumnCount);
    std::uint32_t varColumns = le16(def + kDefVarColumnCount);
    std::uint32_t indexes = le32(def + kDefIndexCount);
    std::uint32_t realIndexes = le32(def + kDefRealIndexCount);
    // Bounds checked before libmdb allocates for and loops over these counts; a zeroed page, for
    // instance, fails on its column count of 0.
    if (columns == 0 || columns > 255 || varColumns > columns || indexes > 255 || realIndexes > indexes)
        damaged("испорчено описание таблицы на странице " + std::to_string(page));
    // Only the page part of each map pointer is checked here; the low byte is a row number.
    checkedPage(le32(def + kDefUsageMap) >> 8, "карта страниц таблицы");
    checkedPage(le32(def + kDefFreeMap) >> 8, "карта свободного места таблицы");
    // A long definition continues on further pages linked from the first.
    std::uint32_t next = le32(def + kDefNextPage);
    // At most 65 continuation pages are followed, which also stops a cycle of links.
    for (int links = 0; next != 0; ++links) {
        if (links > 64) damaged("описание таблицы зациклено");
        checkedPage(next, "продолжение описания таблицы");
        if (mdb_read_pg(mdb, next) != static_cast<ssize_t>(kPageSize) || mdb->pg_buf[0] != kTableDefinitionPage)
            damaged("испорчено продолжение описания таблицы на странице " + std::to_string(next));
        next = le32(mdb->pg_buf + kDefNextPage);
    }
}

// The page map lists the pages holding a table's rows; a page past the end of the
// file means the copy was cut short.
void JetFile::checkPageMap(const MdbTableDef& def) {
    const unsigned char* map = def.usage_map;
    std::size_t size = def.map_sz;
    if (!map || size < 1) damaged("нет карты страниц таблицы " + std::string(def.name));
    // Inline bitmap: a 32-bit first page, then bits where bit b marks page first + b; with first
    // 10 and 0x05 in map[5], pages 10 and 12 are checked.
    if (map[0] == 0) {
        if (size < 5) damaged("испорчена карта страниц таблицы " + std::string(def.name));
        std::uint32_t first = le32(map + 1);
        for (std::size_t bit = 0; bit < (size - 5) * 8; ++bit)
            if (map[5 + bit / 8] & (1u << (bit % 8)))
                checkedPage(first + static_cast<std::uint32_t>(bit), "карта страниц таблицы");
    } else if (map[0] == 1) {
        // A list of bitmap pages, each covering the next (page size - 4) * 8 pages.
        MdbHandle* mdb = mdb_.get();
        const std::size_t pagesPerMap = (kPageSize - 4) * 8;
        for (std::size_t at = 1, index = 0; at + 4 <= size; at += 4, ++index) {
            std::uint32_t mapPage = le32(map + at);
            // Zero entries are skipped, so their range has no pages to check.
            if (mapPage == 0) continue;
            checkedPage(mapPage, "карта страниц таблицы");
            if (mdb_read_alt_pg(mdb, mapPage) != static_cast<ssize_t>(kPageSize))
                damaged("не читается карта страниц таблицы " + std::string(def.name));
            // The bitmap begins 4 bytes into the map page; bit b of entry index stands for page
            // index * pagesPerMap + b, so with 4096-byte pages entry 1, bit 0 is page 32736.
            const unsigned char* bits = mdb->alt_pg_buf + 4;
            for (std::size_t bit = 0; bit < pagesPerMap; ++bit)
                if (bits[bit / 8] & (1u << (bit % 8)))
                    checkedPage(static_cast<std::uint32_t>(index * pagesPerMap + bit), "карта страниц таблицы");
        }
    } else {
        damaged("неизвестный вид карты страниц таблицы " + std::string(def.name));
    }
}

OpenTable JetFile::openTable(const std::string& name, unsigned long definitionPage, int objectType) {
    // The raw definition is checked first because mdb_read_table follows its counts and links
    // unchecked.
    checkTableDefinition(definitionPage);
    OpenTable table;
    table.entry = std::make_unique<MdbCatalogEntry>();
    // Zeroed, so libmdb sees no stray values in the fields not set below.
    std::memset(table.entry.get(), 0, sizeof(MdbCatalogEntry));
    table.entry->mdb = mdb_.get();
    // snprintf cuts a name too long for object_name and always ends it with a terminator.
    std::snprintf(table.entry->object_name, sizeof table.entry->object_name, "%s", name.c_str());
    table.entry->object_type = objectType;
    table.entry->table_pg = definitionPage;
    table.def.reset(mdb_read_table(table.entry.get()));
    if (!table.def) damaged("не читается описание таблицы " + name);
    // A column count that differs from the columns libmdb built means the definition was misread.
    if (!mdb_read_columns(table.def.get()) || table.def->columns->len != table.def->num_cols)
        damaged("не читаются поля таблицы " + name);
    // Checked before any row is read, so a cut copy fails at once instead of midway through a
    // table.
    checkPageMap(*table.def);
    return table;
}

// Row 0 ends at the end of the page and row i ends where row i - 1 starts, rows being packed
// downward from the page end: slots 0x0f00 and 0x0e80 give row 0 as 0x0f00..0x1000 and row 1 as
// 0x0e80..0x0f00. Flags are masked off, and a start inside the slot table or not before its end is
// damage.
RowSpan JetFile::rowOnPage(const unsigned char* page, unsigned row) const {
    std::uint32_t rows = le16(page + kRowCountOffset);
    std::size_t slotsEnd = kRowCountOffset + 2 + 2 * static_cast<std::size_t>(rows);
    if (row >= rows || slotsEnd > kPageSize) damaged("испорчен список строк страницы");
    std::size_t start = le16(page + kRowCountOffset + 2 + 2 * row) & kRowOffsetMask;
    std::size_t end = row == 0 ? kPageSize : (le16(page + kRowCountOffset + 2 * row) & kRowOffsetMask);
    if (start < slotsEnd || start >= end || end > kPageSize) damaged("испорчено положение строки на странице");
    return {page + start, end - start};
}

// The row in slot `row` of a data page, followed to where Access moved it when it
// outgrew its page. Leaves the row's page in libmdb's page buffer for mdb_crack_row.
RowSpan JetFile::liveRow(MdbTableDef& def, unsigned long page, unsigned row) {
    MdbHandle* mdb = mdb_.get();
    for (int hop = 0;; ++hop) {
        // The flags are taken from the raw slot, since rowOnPage returns only the masked offset.
        std::uint32_t slot = le16(mdb->pg_buf + kRowCountOffset + 2 + 2 * row);
        RowSpan span = rowOnPage(mdb->pg_buf, row);
        if (!(slot & kMovedRow)) return span;
        if (hop >= kMaxMoveHops || span.size < 4) damaged("испорчена ссылка на перенесённую строку");
        // A moved row's first 4 bytes hold the row number in the low byte and the page in the bits
        // above it.
        row = span.data[0];
        page = checkedPage(le32(span.data) >> 8, "перенесённая строка");
        // The target must be a data page of the same table: the 32-bit value at offset 4 must
        // equal the table's definition page.
        if (mdb_read_pg(mdb, page) != static_cast<ssize_t>(kPageSize) || mdb->pg_buf[0] != kDataPage ||
            le32(mdb->pg_buf + 4) != def.entry->table_pg)
            damaged("перенесённая строка таблицы " + std::string(def.name) + " не найдена");
    }
}

template <class Visit>
void JetFile::forEachLiveRow(MdbTableDef& def, Visit visit) {
    MdbHandle* mdb = mdb_.get();
    std::vector<MdbField> fields(def.num_cols);
    // libmdb walks the data pages of the table's usage map, leaving each page in pg_buf and its
    // number in cur_phys_pg.
    mdb_rewind_table(&def);
    while (mdb_read_next_dpg(&def)) {
        const unsigned long page = def.cur_phys_pg;
        const std::uint32_t rows = le16(mdb->pg_buf + kRowCountOffset);
        if (kRowCountOffset + 2 + 2 * static_cast<std::size_t>(rows) > kPageSize)
            damaged("испорчен список строк страницы " + std::to_string(page));
        for (unsigned row = 0; row < rows; ++row) {
            mdb_read_pg(mdb, page);  // a moved row may have left another page in the buffer
            // Deleted rows are skipped on the slot flag alone, before their bytes are located, so
            // they never reach visit.
            if (le16(mdb->pg_buf + kRowCountOffset + 2 + 2 * row) & kDeletedRow) continue;
            RowSpan span = liveRow(def, page, row);
            // mdb_crack_row takes the row's offset within pg_buf, which liveRow left holding the
            // page where the row now lies.
            int start = static_cast<int>(span.data - mdb->pg_buf);
            if (mdb_crack_row(&def, start, span.size, fields.data()) < 0)
                damaged("не разбирается строка таблицы " + std::string(def.name));
            // Each non-null field must lie inside its row's span, since decodeField reads its
            // bytes directly.
            for (const MdbField& f : fields)
                if (!f.is_null && f.value && (f.siz < 0 || static_cast<const unsigned char*>(f.value) < span.data ||
                                              static_cast<const unsigned char*>(f.value) + f.siz > span.data + span.size))
                    damaged("поле выходит за пределы строки таблицы " + std::string(def.name));
            // fields is reused for every row, so visit must copy whatever it keeps.
            visit(fields);
        }
    }
}

// The pointer holds the page above its low byte and the row in that byte; the page goes into
// alt_pg_buf so the row being decoded in pg_buf stays intact.
RowSpan JetFile::longValueRow(std::uint32_t pointer) {
    MdbHandle* mdb = mdb_.get();
    unsigned long page = checkedPage(pointer >> 8, "текст поля MEMO");
    if (mdb_read_alt_pg(mdb, page) != static_cast<ssize_t>(kPageSize) || mdb->alt_pg_buf[0] != kDataPage)
        damaged("не найдена страница текста поля MEMO");
    return rowOnPage(mdb->alt_pg_buf, pointer & 0xff);
}

// The stored bytes of a memo value: kept in the row itself, in one row of another
// page, or in a chain of rows each starting with the address of the next.
std::vector<unsigned char> JetFile::memoBytes(const unsigned char* head, std::size_t size) {
    // An empty field gives empty text and needs no header.
    if (size == 0) return {};
    if (size < kMemoHeaderSize) damaged("испорчено поле MEMO");
    const std::uint32_t word = le32(head);
    // A word of 0x80000005, for example, is an inline value of 5 bytes.
    const std::size_t length = word & 0x00ffffff;
    const unsigned kind = word >> 24;
    std::vector<unsigned char> out;
    if (kind == kMemoInline) {
        if (size - kMemoHeaderSize < length) damaged("текст поля MEMO обрезан");
        out.assign(head + kMemoHeaderSize, head + kMemoHeaderSize + length);
    } else if (kind == kMemoOnePage) {
        RowSpan part = longValueRow(le32(head + 4));
        if (part.size < length) damaged("текст поля MEMO обрезан");
        out.assign(part.data, part.data + length);
    } else if (kind == kMemoPageChain) {
        std::uint32_t next = le32(head + 4);
        // Each chain row starts with the 4-byte pointer to the next row and contributes the rest
        // of its bytes; the bound of pageCount_ * 256 links, pages times one-byte row numbers,
        // stops a cycle.
        for (std::size_t links = 0; out.size() < length; ++links) {
            if (next == 0 || links > pageCount_ * 256) damaged("текст поля MEMO обрезан");
            RowSpan part = longValueRow(next);
            if (part.size < 4) damaged("испорчен текст поля MEMO");
            next = le32(part.data);
            out.insert(out.end(), part.data + 4, part.data + part.size);
        }
        // The last row can carry more bytes than the stated length; they are cut off here.
        out.resize(length);
    } else {
        damaged("неизвестный способ хранения поля MEMO");
    }
    return out;
}

Value JetFile::decodeField(const MdbColumn& column, const MdbField& field) {
    // A Yes/No field keeps its value in the row's null mask.
    if (column.col_type == MDB_BOOL) return Value(field.is_null ? 0 : 1);
    if (field.is_null || !field.value) return Value();
    const auto* p = static_cast<const unsigned char*>(field.value);
    const auto size = static_cast<std::size_t>(field.siz);
    auto need = [&](std::size_t bytes) {
        if (size < bytes) damaged(std::string("поле ") + column.name + " короче своего типа");
    };
    switch (column.col_type) {
        // Byte reads unsigned as 0..255, while Integer and Long Integer are sign-extended from 16
        // and 32 bits.
        case MDB_BYTE: need(1); return Value(static_cast<std::int64_t>(p[0]));
        case MDB_INT: need(2); return Value(static_cast<std::int64_t>(static_cast<std::int16_t>(le16(p))));
        case MDB_LONGINT: need(4); return Value(static_cast<std::int64_t>(static_cast<std::int32_t>(le32(p))));
        case MDB_FLOAT: {
            need(4);
            std::uint32_t bits = le32(p);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return Value(static_cast<double>(f));
        }
        case MDB_DOUBLE:
        case MDB_DATETIME:  // days since 30.12.1899
        case MDB_MONEY: {
            need(8);
            // Built from two little-endian halves, so the result does not depend on the host's
            // byte order.
            std::uint64_t bits = le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
            if (column.col_type == MDB_MONEY)
                return Value(static_cast<double>(static_cast<std::int64_t>(bits)) / 10000.0);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return Value(d);
        }
        case MDB_TEXT: return Value(jetTextToUtf8(p, size));
        case MDB_MEMO: {
            std::vector<unsigned char> bytes = memoBytes(p, size);
            return Value(jetTextToUtf8(bytes.data(), bytes.size()));
        }
        // Any other column type throws without the damaged prefix, since the file itself is not
        // faulty.
        default:
            throw BankError("В базе Access «" + path_ + "» поле " + column.name + " имеет тип, который программа не читает");
    }
}

std::vector<std::vector<Value>> JetFile::readRows(OpenTable& table, const std::vector<int>& columns) {
    MdbTableDef& def = *table.def;
    std::vector<std::vector<Value>> rows;
    forEachLiveRow(def, [&](const std::vector<MdbField>& fields) {
        std::vector<Value> row;
        row.reserve(columns.size());
        for (int c : columns) {
            // The indices come from columnIndex, so they are in range for both def.columns and
            // fields.
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(def.columns, static_cast<guint>(c)));
            row.push_back(decodeField(*column, fields[static_cast<size_t>(c)]));
        }
        rows.push_back(std::move(row));
    });
    // Access keeps the row count in the definition; fewer rows found means lost pages.
    if (rows.size() < def.num_rows)
        damaged("в таблице " + std::string(def.name) + " прочитано " + std::to_string(rows.size()) + " строк из " +
                std::to_string(def.num_rows));
    return rows;
}

// A linear search; the first match wins when names differ only in case, and -1 means absent, which
// every caller turns into an error.
int columnIndex(const MdbTableDef& def, const std::string& name) {
    for (guint i = 0; i < def.num_cols; ++i)
        if (sameName(static_cast<const MdbColumn*>(g_ptr_array_index(def.columns, i))->name, name))
            return static_cast<int>(i);
    return -1;
}

// The objects of the file, read from its system table MSysObjects.
std::vector<CatalogObject> JetFile::readCatalog() {
    // MSysObjects is opened at its fixed definition page, since it has no catalog entry to look up
    // first.
    OpenTable catalog = openTable("MSysObjects", kCatalogDefinitionPage, MDB_SYSTEM_TABLE);
    std::vector<int> columns = {columnIndex(*catalog.def, "Name"), columnIndex(*catalog.def, "Type"),
                                columnIndex(*catalog.def, "Id")};
    for (int c : columns)
        if (c < 0) damaged("испорчен каталог таблиц");
    std::vector<CatalogObject> objects;
    for (const auto& row : readRows(catalog, columns))
        objects.push_back({row[0].toText(), row[1].toInt(), static_cast<unsigned long>(row[2].toInt() & 0x00ffffff)});
    return objects;
}

}  // namespace

std::vector<JetTable> readJetTables(const std::string& path, const std::vector<JetTableRequest>& requests) {
    JetFile file(path);
    std::vector<CatalogObject> catalog = file.readCatalog();
    std::vector<JetTable> tables;
    for (const auto& request : requests) {
        const CatalogObject* object = nullptr;
        for (const auto& o : catalog)
            if (o.type == kCatalogLocalTable && sameName(o.name.c_str(), request.table)) object = &o;
        if (!object) throw BankError("Файл «" + path + "» не является базой вопросов: нет таблицы " + request.table);
        // The catalog's spelling of the name goes to libmdb, while the result keeps the request's
        // spelling.
        OpenTable table = file.openTable(object->name, object->definitionPage, MDB_TABLE);
        std::vector<int> columns;
        for (const auto& name : request.columns) {
            int c = columnIndex(*table.def, name);
            if (c < 0)
                throw BankError("Файл «" + path + "» не является базой вопросов: в таблице " + request.table +
                                " нет поля " + name);
            columns.push_back(c);
        }
        tables.push_back({request.table, file.readRows(table, columns)});
    }
    return tables;
}

#endif  // QUIZ_HAVE_LIBMDB

}  // namespace bank
