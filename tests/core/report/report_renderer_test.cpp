// A page painted: frames, lines and texts where they belong, what is painted later covering
// what was painted before it, though texts and lines are drawn together.
#include "core/report/report_renderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "core/report/prepared_report.h"
#include "tests/core/report/report_test_templates.h"

namespace {

using namespace ReportTestTemplates;

// The first page of a template on a white image at 96 dots per inch, one pixel a template pixel.
QImage painted(const QByteArray& objects)
{
    const PreparedReport r = prepare(
        smallPage(R"(<TfrxReportTitle Name="T" Height="150">)" + objects + "</TfrxReportTitle>"), nullptr);
    QImage image(400, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paintPage(painter, r.page(0), 96);
    painter.end();
    return image;
}

bool isDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

bool isWhite(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) > 245;
}

} // namespace

TEST(ReportRenderer, FramesOfCellsSideBySideKeepTheGapsBetweenThem)
{
    // Two cells that share a side, a third 20 pixels apart; lines end where they were drawn.
    const QImage image = painted(R"(
        <TfrxMemoView Left="10" Top="10" Width="100" Height="20" Frame.Typ="15" Text=""/>
        <TfrxMemoView Left="110" Top="10" Width="100" Height="20" Frame.Typ="15" Text=""/>
        <TfrxMemoView Left="230" Top="10" Width="100" Height="20" Frame.Typ="15" Text=""/>
        <TfrxMemoView Left="10" Top="50" Width="100" Height="20" Frame.Typ="8" Text=""/>
        <TfrxMemoView Left="130" Top="50" Width="100" Height="20" Frame.Typ="8" Text=""/>
        <TfrxLineView Left="10" Top="100" Width="60" Height="0"/>
        <TfrxLineView Left="100" Top="100" Width="60" Height="0"/>)");
    for (const auto& [x, y] : {std::pair{60, 10},
                               {160, 10},
                               {280, 10},
                               {160, 30},
                               {110, 20},
                               {230, 20},
                               {330, 20},
                               {60, 70},
                               {180, 70},
                               {40, 100},
                               {130, 100}})
        EXPECT_TRUE(isDark(image, x, y) || isDark(image, x, y - 1)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{220, 10}, {220, 30}, {120, 70}, {85, 100}, {170, 100}, {60, 20}})
        EXPECT_TRUE(isWhite(image, x, y) && isWhite(image, x, y - 1)) << x << "," << y;
}

TEST(ReportRenderer, WhatIsPaintedLaterCoversTextsAndLinesBeforeIt)
{
    const QImage image = painted(R"(
        <TfrxMemoView Left="10" Top="10" Width="300" Height="34" Font.Size="20" Text="████████████"/>
        <TfrxLineView Left="10" Top="80" Width="300" Height="0" Frame.Width="3"/>
        <TfrxShapeView Left="0" Top="0" Width="120" Height="100" Fill.BackColor="#FFFFFF"/>)");
    // Under the white rectangle the text and the line are gone; beyond it they show.
    EXPECT_TRUE(isWhite(image, 60, 25));
    EXPECT_TRUE(isWhite(image, 60, 80));
    EXPECT_TRUE(isDark(image, 200, 80));
    bool textBeyond = false;
    for (int x = 125; x < 300 && !textBeyond; ++x)
        textBeyond = isDark(image, x, 25);
    EXPECT_TRUE(textBeyond);
}
