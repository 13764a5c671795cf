/*
 * Turns a channel sheet into escaped HTML (title, heading pairs, the channel table, then settings
 * pairs), lays it out in a text document of fixed width and paints it scaled onto the device's
 * page. The PDF path sets up an A4 writer with 15 mm margins, paints through the same function and
 * then checks that the file is not empty.
 */
#include "print/sheet_painter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace nvc {

namespace {

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString SheetHtml(const ChannelSheet& sheet) {
    QString html = "<html><body style='font-family: DejaVu Sans, sans-serif; font-size: 9pt'>";
    html += "<h2>" + Html(sheet.title) + "</h2><table cellspacing='0' cellpadding='2'>";
    for (const auto& [label, value] : sheet.heading)
        html += "<tr><td><b>" + Html(label) + "</b></td><td>" + Html(value) + "</td></tr>";
    html += "</table><br/><table border='1' cellspacing='0' cellpadding='3' width='100%'>";
    for (size_t r = 0; r < sheet.table.size(); ++r) {
        html += "<tr>";
        for (const std::string& cell : sheet.table[r])
            html += (r == 0 ? "<th>" : "<td align='center'>") + Html(cell) + (r == 0 ? "</th>" : "</td>");
        html += "</tr>";
    }
    html += "</table><br/><table cellspacing='0' cellpadding='2'>";
    for (const auto& [label, value] : sheet.settings)
        html += "<tr><td>" + Html(label) + "</td><td><b>" + Html(value) + "</b></td></tr>";
    return html + "</table></body></html>";
}

}  // namespace

bool PaintChannelSheet(const ChannelSheet& sheet, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QTextDocument document;
    document.setHtml(SheetHtml(sheet));
    constexpr double kLayoutWidth = 1000;  // points of text width the layout is made for
    // The layout width is fixed whatever the page, so line breaks are the same on every device;
    // only the scale below differs.
    document.setTextWidth(kLayoutWidth);
    const QRect page = painter.viewport();
    const QSizeF size = document.size();
    // The smaller ratio fits both ways: a 500×800 page and a 1000×400 document give min(0.5, 2) =
    // 0.5.
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.scale(scale, scale);
    document.drawContents(&painter);
    return painter.end();
}

bool WriteChannelSheetPdf(const ChannelSheet& sheet, const std::string& path) {
    const QString file = QString::fromStdString(path);
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(QString::fromStdString(sheet.title));
        if (!PaintChannelSheet(sheet, writer)) return false;
    }
    return QFileInfo(file).size() > 0;
}

}  // namespace nvc
