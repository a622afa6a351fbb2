#pragma once
#include <QString>

#include "runner/exam_report.h"

class QPagedPaintDevice;
class QWidget;

namespace runner {

// Lays a test's report out on A4 pages: the heading with the verdict on the
// first page, then a table of every entry whose header row is repeated on each
// page, and "Страница N из M" at the foot. The same layout goes to a PDF file
// and to a printer.
void paintExamReport(const ExamReport& report, QPagedPaintDevice& device);

// Writes the report as a PDF file; false when the file cannot be written.
bool saveExamReportPdf(const ExamReport& report, const QString& file);

// Asks for a printer with Qt's print dialog and prints the report there.
void printExamReport(const ExamReport& report, QWidget* parent);

}  // namespace runner
