/*
 * Writes the results table to disk as CSV or PDF. Both exports first build the complete file in
 * memory, then hand the bytes to writeWhole. writeWhole goes through QSaveFile, so the target file
 * is replaced only when both the write and the commit succeed. For the PDF, an HTML table is laid
 * out in a QTextDocument and printed to a QPdfWriter that writes into a buffer.
 */
#include "results_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <sstream>

#include "results/results_table.h"
#include "results_table_model.h"

namespace editor {
namespace {

// A failed open, a short write or a failed commit all give the same message with QSaveFile's error
// text. Without commit, QSaveFile discards its temporary file, so the file at path is not touched.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QString("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Cell text is HTML-escaped, so names containing < or & show as typed instead of breaking the
// table.
QString cell(const QString& text) { return "<td>" + text.toHtmlEscaped() + "</td>"; }

QString tableHtml(const QString& heading, const std::vector<results::Result>& rows) {
    QString html;
    // Reserves about 300 characters per row plus 1000 for the head; for example, 1000 rows reserve
    // 301000. This is only a hint: longer text still grows the string.
    html.reserve(static_cast<qsizetype>(rows.size()) * 300 + 1000);
    html += "<html><head><style>table { border-collapse: collapse; } td, th { border: 1px solid #888;"
            " padding: 2px 4px; } th { background: #ddd; }</style></head><body>";
    html += "<h3>" + heading.toHtmlEscaped() + "</h3><table width=\"100%\"><tr>";
    // A fresh model is made only for its header titles, so the PDF columns carry the same names as
    // the table on screen.
    ResultsTableModel titles;
    for (int c = 0; c < ResultsTableModel::ColumnCount; ++c)
        html += "<th>" + titles.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped() + "</th>";
    html += "</tr>";
    // Cells must follow the model's column order, since the header row above comes from
    // ResultsTableModel; adding a column there needs a cell here too.
    for (const auto& r : rows) {
        html += "<tr>" + cell(localDateTime(r.takenAt)) + cell(QString::fromStdString(r.candidateName)) +
                cell(QString::fromStdString(r.candidateNumber)) + cell(QString::fromStdString(r.bankTitle)) +
                cell(QString::fromStdString(r.mode)) + cell(QString::number(r.entryCount)) +
                cell(QString::number(r.score)) + cell(QString::number(r.passMark)) +
                cell(minutesAndSeconds(r.timeTakenSeconds)) + cell(r.passed ? "Сдан" : "Не сдан") + "</tr>";
    }
    return html + "</table></body></html>";
}

}  // namespace

bool exportResultsCsv(const QString& path, const std::vector<results::Result>& rows, QString& error) {
    std::ostringstream out;
    results::writeResultsTable(out, rows, results::TableFormat::Csv);
    const std::string bytes = out.str();
    return writeWhole(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error);
}

bool exportResultsPdf(const QString& path, const QString& heading, const std::vector<results::Result>& rows,
                      QString& error) {
    // Drawn in memory, then written whole like the CSV.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this block, so the writer is finished with the buffer
        // before bytes.data() is read below.
        QPdfWriter pdf(&bytes);
        pdf.setTitle(heading);
        pdf.setCreator("quizedit");
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
        QTextDocument document;
        // Sets a fixed 8-point font so a wide landscape table fits; DejaVu Sans covers the
        // Cyrillic text.
        document.setDefaultFont(QFont("DejaVu Sans", 8));
        document.setHtml(tableHtml(heading, rows));
        document.print(&pdf);
    }
    return writeWhole(path, bytes.data(), error);
}

}  // namespace editor
