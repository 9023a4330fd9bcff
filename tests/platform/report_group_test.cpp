// A dataset's group lines (a caption over the records that follow it) print across the
// whole row and are no records: the count, the row numbers, the numbered rows' "序号" and
// the sums take the records only.

#include <gtest/gtest.h>

#include "report.h"

using namespace jxc;

namespace {

ReportDataset Grouped() {
    ReportDataset d;
    d.columns = {"name", "je"};
    d.rows = {{"业务员：张三", ""},
              {"尿素", "12.5"},
              {"磷肥", "7.5"},
              {"业务员：李四", ""},
              {"钾肥", "1"}};
    d.groupRows = {0, 3};
    d.sumColumns = {"je"};
    d.moneyColumns = {"je"};
    return d;
}

TEST(ReportGroupTest, GroupLinesAreNoRecords) {
    struct Case {
        const char* name;
        bool numbered;
        const char* templ;
        const char* html;
    } cases[] = {
        {"cells, numbers, count and sum", false,
         "<!--band:d-->[{{d.#}}]{{d.cells}};<!--/band:d-->|{{d.count}}|{{d.sum:je}}",
         "[]<td colspan=\"2\"><b>业务员：张三</b></td>;[1]<td>尿素</td><td "
         "align=\"right\">12.50</td>;[2]<td>磷肥</td><td align=\"right\">7.50</td>;[]<td "
         "colspan=\"2\"><b>业务员：李四</b></td>;[3]<td>钾肥</td><td "
         "align=\"right\">1.00</td>;|3|21.00"},
        {"numbered rows", true, "<!--band:d-->{{d.xh}}:{{d.name}};<!--/band:d-->|{{d.count}}",
         ":业务员：张三;1:尿素;2:磷肥;:业务员：李四;3:钾肥;|3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r = Report::FromTemplateText(QString::fromUtf8(c.templ));
        r.addDataset("d", c.numbered ? NumberedRows(Grouped()) : Grouped());
        EXPECT_EQ(r.html(), QString::fromUtf8(c.html));
    }
}

}  // namespace
