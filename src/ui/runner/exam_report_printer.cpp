/*
 * Paints an exam report onto any paged device in two passes. The first pass measures the heading
 * and every table row and gives each row a page, so the total page count is known before drawing.
 * The second pass draws the heading, then the table with its header repeated at each page start,
 * and a foot on every page. Sheet holds the column geometry taken from the printable width and
 * measures with the painter's current font, so measuring and drawing must run under the same font.
 * saveExamReportPdf and printExamReport both set A4 with 15 mm margins and hand their device to
 * paintExamReport.
 */
#include "exam_report_printer.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextOption>
#include <array>
#include <cmath>
#include <vector>

namespace runner {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Columns of the table and their share of the page's width.
struct Column {
    const char* caption;
    double share;
};
// The shares add up to 1.00 (0.05+0.14+0.07+0.28+0.17+0.17+0.12), so the last column ends at the
// right edge of the area.
constexpr std::array<Column, 7> kColumns{{{"№", 0.05},
                                          {"Тема", 0.14},
                                          {"Вопрос", 0.07},
                                          {"Текст вопроса", 0.28},
                                          {"Ответ кандидата", 0.17},
                                          {"Верный ответ", 0.17},
                                          {"Отметка", 0.12}}};

// The order of the texts must match kColumns, because cell i is drawn into column i.
std::array<QString, 7> cells(const ExamReportRow& row) {
    return {QString::number(row.entry), qs(row.theme), qs(row.question), qs(row.text), qs(row.given), qs(row.right),
            qs(row.mark)};
}

std::array<QString, 7> headerCells() {
    std::array<QString, 7> texts;
    for (size_t i = 0; i < kColumns.size(); ++i) texts[i] = QString::fromUtf8(kColumns[i].caption);
    return texts;
}

// The geometry of one page: the area inside the margins, in device pixels.
class Sheet {
public:
    // The padding is 0.5 % of the width, for example 10 px in a 2000 px area. Column edges are
    // summed in double and truncated one at a time, so each column starts exactly where the
    // previous one ended and rounding never adds up to a gap or an overlap.
    Sheet(QPainter& painter, const QRect& area) : p_(painter), area_(area) {
        pad_ = area.width() / 200;
        double x = area.left();
        for (size_t i = 0; i < kColumns.size(); ++i) {
            left_[i] = static_cast<int>(x);
            x += kColumns[i].share * area.width();
            width_[i] = static_cast<int>(x) - left_[i];
        }
    }
    const QRect& area() const { return area_; }
    // The foot band is two lines of the current font. bottom() therefore depends on the font set
    // when it is called, which is the body font in both passes.
    int footHeight() const { return QFontMetrics(p_.font(), p_.device()).height() * 2; }
    int bottom() const { return area_.bottom() - footHeight(); }

    // Each cell's text is wrapped at its column width minus the padding inside a box 2^20 high, so
    // the height is never limited. The tallest cell plus padding above and below gives the row
    // height.
    int rowHeight(const std::array<QString, 7>& texts) const {
        qreal h = 0;
        for (size_t i = 0; i < texts.size(); ++i)
            h = std::max(h, p_.boundingRect(QRectF(0, 0, width_[i] - 2 * pad_, 1 << 20), texts[i], cellOption()).height());
        return static_cast<int>(std::ceil(h)) + 2 * pad_;
    }
    void drawRow(int y, int h, const std::array<QString, 7>& texts, bool header) {
        // The grey is filled across the whole row before the cell frames and texts, so it stays
        // underneath them.
        if (header) p_.fillRect(QRect(area_.left(), y, area_.width(), h), QColor(225, 225, 225));
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRect cell(left_[i], y, width_[i], h);
            p_.drawRect(cell);
            p_.drawText(QRectF(cell.adjusted(pad_, pad_, -pad_, -pad_)), texts[i], cellOption());
        }
    }
    void drawFoot(int page, int pages) {
        // Only the lower half of the foot band is used, which is one line flush with the bottom of
        // the area, right-aligned.
        const QRect foot(area_.left(), area_.bottom() - footHeight() / 2, area_.width(), footHeight() / 2);
        p_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString("Страница %1 из %2").arg(page).arg(pages));
    }

private:
    // Lines break between words; a word wider than its column breaks inside, so
    // nothing is cut at the cell's edge.
    static QTextOption cellOption() {
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    QPainter& p_;
    QRect area_;
    int pad_ = 0;
    std::array<int, 7> left_{};
    std::array<int, 7> width_{};
};

// The heading lines of the first page (after the title).
QStringList headingLines(const ExamReport& r) {
    // Both passes call this. lineHeights is indexed by position in the list, so both calls must
    // yield the same lines in the same order.
    return {QString("Дата и время: %1").arg(qs(r.dateTime)),
            QString("Режим: %1").arg(qs(r.mode)),
            QString("Вопросов: %1").arg(r.entries),
            QString("Время на тест: %1; затрачено: %2").arg(qs(r.timeLimit), qs(r.timeTaken)),
            QString("Результат: %1 (проходной балл %2 %); верно: %3, неверно: %4, без ответа: %5")
                .arg(qs(r.score))
                .arg(r.passMark)
                .arg(r.right)
                .arg(r.wrong)
                .arg(r.unanswered)};
}

}  // namespace

void paintExamReport(const ExamReport& report, QPagedPaintDevice& device) {
    QPainter p(&device);
    QFont body("DejaVu Sans", 8);
    QFont title("DejaVu Sans", 14, QFont::Bold);
    QFont verdict("DejaVu Sans", 12, QFont::Bold);
    p.setFont(body);
    // The painter's origin is the top left of the area inside the margins.
    const QRect area(0, 0, device.width(), device.height());
    Sheet sheet(p, area);

    // First the page breaks, so every foot knows the number of pages.
    const std::array<QString, 7> header = headerCells();
    const int headerHeight = sheet.rowHeight(header);
    const QFontMetrics bodyLine(body, &device);
    // A heading line wraps when it is longer than the page (a long theme title in "Режим").
    QTextOption wrapping(Qt::AlignLeft | Qt::AlignTop);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    std::vector<int> lineHeights;
    int linesHeight = 0;
    for (const QString& line : headingLines(report)) {
        const QRectF need = p.boundingRect(QRectF(0, 0, area.width(), 1 << 20), line, wrapping);
        // A line is never less than one body line high, even when its text measures shorter.
        lineHeights.push_back(std::max(bodyLine.height(), static_cast<int>(std::ceil(need.height()))));
        linesHeight += lineHeights.back();
    }
    // The space is two title lines, the wrapped heading lines, one blank body line and two verdict
    // lines. Only one verdict line is drawn, so the second leaves a gap before the table.
    const int headingHeight = QFontMetrics(title, &device).height() * 2 + linesHeight + bodyLine.height() +
                              QFontMetrics(verdict, &device).height() * 2;
    std::vector<int> heights, pageOf;
    int y = area.top() + headingHeight + headerHeight, page = 1;
    for (const ExamReportRow& row : report.rows) {
        // A row is capped at the room below a repeated header. Even a row taller than a page then
        // fits on a fresh page, and the pagination always moves forward.
        const int h = std::min(sheet.rowHeight(cells(row)), sheet.bottom() - area.top() - headerHeight);
        // A row that would reach into the foot band moves to the next page and starts right under
        // that page's header. This can happen even to the first row when the heading is tall.
        if (y + h > sheet.bottom()) {
            ++page;
            y = area.top() + headerHeight;
        }
        heights.push_back(h);
        pageOf.push_back(page);
        y += h;
    }
    const int pages = page;

    // The heading.
    y = area.top();
    p.setFont(title);
    const int titleHeight = QFontMetrics(title, &device).height();
    p.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignLeft, qs(report.title));
    y += titleHeight;
    p.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignLeft, "Результаты теста");
    y += titleHeight;
    p.setFont(body);
    const QStringList lines = headingLines(report);
    for (int i = 0; i < lines.size(); ++i) {
        const int h = lineHeights[static_cast<size_t>(i)];
        p.drawText(QRectF(area.left(), y, area.width(), h), lines[i], wrapping);
        y += h;
    }
    p.setFont(verdict);
    const int verdictHeight = QFontMetrics(verdict, &device).height();
    y += bodyLine.height();
    p.drawText(QRect(area.left(), y, area.width(), verdictHeight), Qt::AlignLeft, "Итог: " + qs(report.verdict));
    y = area.top() + headingHeight;
    p.setFont(body);

    // The table, its header on every page.
    page = 1;
    sheet.drawRow(y, headerHeight, header, true);
    y += headerHeight;
    for (size_t i = 0; i < report.rows.size(); ++i) {
        // pageOf never decreases and grows by at most one per row, so each change is exactly one
        // page break. The old page gets its foot before newPage is called.
        if (pageOf[i] != page) {
            sheet.drawFoot(page, pages);
            device.newPage();
            page = pageOf[i];
            y = area.top();
            sheet.drawRow(y, headerHeight, header, true);
            y += headerHeight;
        }
        sheet.drawRow(y, heights[i], cells(report.rows[i]), false);
        y += heights[i];
    }
    // The last page's foot; with no rows at all this is "Страница 1 из 1" under a bare header.
    sheet.drawFoot(page, pages);
}

bool saveExamReportPdf(const ExamReport& report, const QString& file) {
    // Opening the file for writing is the only step that reports a failure, since the painting
    // returns nothing. It also truncates an existing file.
    QFile probe(file);
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // At 300 dpi the device pixels used by Sheet are 1/300 inch, while the fonts, given in points,
    // scale to match.
    writer.setResolution(300);
    writer.setTitle(QString("Результаты теста — %1").arg(qs(report.title)));
    writer.setCreator("quizrun");
    paintExamReport(report, writer);
    return true;
}

void printExamReport(const ExamReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName("Результаты теста");
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Печать результатов теста");
    // Cancelling the dialog prints nothing and returns quietly.
    if (dialog.exec() != QDialog::Accepted) return;
    paintExamReport(report, printer);
}

}  // namespace runner
