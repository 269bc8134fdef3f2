// The filter windows: what each button leaves behind, with the scripted messages, and the
// interactions between their widgets (keys, ticks, the picker) driven for real.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "core/ui/name_lookup.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "personnel/picker/personnel_picker.h"
#include "tests/personnel/filters/filters_fixture.h"
#include "tests/support/modal_window_guard.h"

namespace {

// Helpers for driving real windows. Some tests need a window that is shown and active, for keys
// and focus; others answer a modal window that blocks the very code that opened it.
class FilterWindowsTest : public FiltersTest {
protected:
    // Runs open(), which shows a modal window, and act on that window once it is up.
    static void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
    {
        // Set by the timer's lambda through a reference, so that a window that never came up fails
        // the test and doesn't just skip the steps in act.
        bool reached = false;
        // Has to be queued before open() is called: open() returns only when its modal window
        // closes, and it is that window's own event loop that fires the timer. act must therefore
        // close the window, or open() would go on waiting.
        QTimer::singleShot(0, [&] {
            const ModalWindowGuard modal;
            if (modal.window()) {
                reached = true;
                act(modal.window());
            }
        });
        open();
        EXPECT_TRUE(reached) << "no modal window came up";
    }
    // The picker chooses the person with the card, or is cancelled for an empty card.
    static std::function<void(QWidget*)> pick(const QString& card)
    {
        // The card is captured by value because the returned function runs after pick() has ended.
        // The ASSERT inside leaves only this function, not the test.
        return [card](QWidget* modal) {
            auto* picker = qobject_cast<TPerSecF*>(modal);
            ASSERT_NE(picker, nullptr);
            if (card.isEmpty())
                return picker->bsSkinButton2Click();
            // The index in rows() is used as the grid's row, so the two must be in the same order.
            // The card is compared as text: "0050" is found only with its zeros.
            const auto& rows = picker->list().rows();
            for (int r = 0; r < rows.size(); ++r) {
                if (rows[r].cardNo == card)
                    picker->grid()->selectRow(r);
            }
            // Takes the selected row as the choice, the way a double click on the grid does.
            picker->DBGrid1DblClick();
        };
    }
    static QToolButton* buttonBeside(QLineEdit* field)
    {
        // Finds the button through the shared parent, so it works only while a field and its
        // button sit in a container of their own. With more tool buttons under that parent, the
        // first one found would be returned.
        return field->parentWidget()->findChild<QToolButton*>();
    }
    // The last box as "caption: text".
    QString lastMessage() const
    {
        // Empty when no box has been shown, so a comparison with an expected message then fails
        // cleanly and nothing is dereferenced.
        return messages.last() ? messages.last()->caption + QStringLiteral(": ") + messages.last()->text
                               : QString();
    }
    static QString refusal(const QString& label)
    {
        // Built in the same "caption: text" form as lastMessage(), so the two can be compared
        // directly.
        return kInvalidCardCaption + QStringLiteral(": ") + invalidCardMessage(label);
    }
    // Keyboard focus goes only to the active window, and activation arrives through the event
    // loop, so the helper waits for it. The ASSERT leaves this helper only; the calling test goes
    // on.
    static void show(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// --- TFilitreF ---

const PersonnelFilter kInForce{.group = 2, .employment = Employment::Left, .cardStart = 100};

// The filter in force is handed in but not shown in the fields. It is only kept, so that filter()
// can give it back as long as nothing was confirmed.
TEST_F(FilterWindowsTest, PersonnelFilterOpensEmptyWhateverFilterIsInForce)
{
    TFilitreF w(context, kInForce);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Personel Filitreleme"));
    for (NameLookup* lookup : {w.grup, w.bolum, w.durum, w.servis, w.gorev, w.firma}) {
        // Two rows per unit table and no extra blank entry; an empty lookup is the state without a
        // name.
        EXPECT_EQ(lookup->count(), 2);
        EXPECT_EQ(lookup->name(), QString());
    }
    EXPECT_EQ(w.grup->itemText(0), QStringLiteral("Merkez")); // as the rows were made
    EXPECT_EQ(w.firma->itemText(1), QStringLiteral("Nex Ltd."));
    // The third button stands for no choice of employment, so an untouched window builds no
    // condition on ICTARIH.
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_TRUE(w.MaskEdit1->text().isEmpty());
    // Ten characters are just enough for 2147483647, the largest card value that is accepted.
    EXPECT_EQ(w.MaskEdit1->maxLength(), 10);
    EXPECT_EQ(w.filter(), kInForce);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// "Tamam" replaces the filter in force and doesn't merge with it: group 2 and Employment::Left
// from kInForce are gone from the result.
TEST_F(FilterWindowsTest, PersonnelFilterOkBuildsTheFilterFromTheFields)
{
    TFilitreF w(context, kInForce);
    w.bolum->setName(QStringLiteral("Üretim"));
    w.firma->setName(QStringLiteral("Tulvan A.Ş."));
    QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("0050"));
    QTest::keyClicks(w.MaskEdit2, QStringLiteral("201"));
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The typed texts have become numbers, "0050" the value 50, and the chosen names their codes.
    EXPECT_EQ(w.filter(), (PersonnelFilter{.department = 1,
                                           .company = 1,
                                           .employment = Employment::Active,
                                           .cardStart = 50,
                                           .cardEnd = 201}));
    // Of the company's cards 3, 10, 150 and 200, the range 50 to 201 leaves 150 and 200; 150 has
    // left and works in another department.
    EXPECT_EQ(cards(personnelFilterCondition(w.filter())), (QStringList{"200"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// Two outcomes must stay apart: without "Tamam" the old filter stands, while "Tamam" on empty
// fields gives an empty filter, which selects everybody.
TEST_F(FilterWindowsTest, PersonnelFilterOkWithoutInputRemovesTheFilter)
{
    EXPECT_TRUE(TFilitreF(context, kInForce).filter() == kInForce);
    TFilitreF w(context, kInForce);
    w.dxButton1Click();
    EXPECT_TRUE(w.filter().isEmpty());
    EXPECT_EQ(cards(personnelFilterCondition(w.filter())), everyone());
}

// Only "Tamam" changes the filter. "Temizle" empties the fields and no more, so cancelling
// afterwards still leaves the old filter.
TEST_F(FilterWindowsTest, PersonnelFilterCancelClearAndCloseKeepTheFilterInForce)
{
    {
        TFilitreF w(context, kInForce);
        w.grup->setName(QStringLiteral("Merkez"));
        w.MaskEdit2->setText(QStringLiteral("9"));
        QTest::mouseClick(w.RadioButton2, Qt::LeftButton);
        w.dxButton3Click(); // "Temizle"
        EXPECT_EQ(w.input().group, QString());
        EXPECT_TRUE(w.MaskEdit2->text().isEmpty());
        EXPECT_TRUE(w.RadioButton3->isChecked());
        EXPECT_EQ(w.filter(), kInForce); // nothing changes before "Tamam"
        w.dxButton2Click();              // "İptal"
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(w.filter(), kInForce);
    }
    // choosePersonnelFilter() returns a filter in either case: the one passed in after a cancel,
    // the new one after "Tamam". The caller can assign the result without asking how the window
    // was closed.
    PersonnelFilter kept;
    withModal([&] { kept = choosePersonnelFilter(context, kInForce); },
              [](QWidget* modal) {
                  auto* w = qobject_cast<TFilitreF*>(modal);
                  ASSERT_NE(w, nullptr);
                  w->servis->setName(QStringLiteral("Kuzey"));
                  // Escape goes the way of a cancel, so the service chosen just before is dropped.
                  QTest::keyClick(w, Qt::Key_Escape);
              });
    EXPECT_EQ(kept, kInForce);
    withModal([&] { kept = choosePersonnelFilter(context, kInForce); },
              [](QWidget* modal) {
                  auto* w = qobject_cast<TFilitreF*>(modal);
                  ASSERT_NE(w, nullptr);
                  w->servis->setName(QStringLiteral("Kuzey"));
                  w->dxButton1->click();
              });
    // Only the service remains. Group, employment and start card of the filter in force are not
    // carried over.
    EXPECT_EQ(kept, PersonnelFilter{.service = 1});
}

// A refused bound shows one error box that names the field, puts the focus into it, and leaves the
// window open and the filter unchanged.
TEST_F(FilterWindowsTest, PersonnelFilterRefusesACardBoundThatIsNoNumber)
{
    struct Case {
        const char* start;
        const char* end;
        const char* label;
        bool startFocused;
    };
    // "2OO" is written with two letters O, which are easily read as zeros. The three blanks show
    // that a blank end is refused as no number and not taken for an empty one.
    for (const Case& c :
         {Case{"12x", "200", "Kart No Başlangıç", true}, Case{"100", "2OO", "Kart No Bitiş", false},
          Case{"", "   ", "Kart No Bitiş", false}}) {
        // The messages pile up over the cases, and each case expects exactly one.
        messages.clear();
        TFilitreF w(context, kInForce);
        show(w);
        w.MaskEdit1->setText(QString::fromUtf8(c.start));
        w.MaskEdit2->setText(QString::fromUtf8(c.end));
        // Moves the focus away from both card fields first, so that finding it there afterwards
        // proves that the refusal moved it.
        w.dxButton3->setFocus();
        w.dxButton1Click();
        ASSERT_EQ(messages.shown().size(), 1) << c.start;
        EXPECT_EQ(messages.last()->caption, QStringLiteral("Geçersiz Bilgi"));
        EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
        EXPECT_TRUE(messages.last()->text.contains(QString::fromUtf8(c.label)))
            << messages.last()->text.toStdString();
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.startFocused ? w.MaskEdit1 : w.MaskEdit2);
        EXPECT_EQ(w.filter(), kInForce);
    }
}

// The picker's choice replaces the whole text of its field, and a cancelled picker leaves the
// field as it was.
TEST_F(FilterWindowsTest, PersonnelFilterCardButtonsTakeThePickersChoiceOnly)
{
    TFilitreF w(context, {});
    w.MaskEdit1->setText(QStringLiteral("5"));
    withModal([&] { QTest::mouseClick(buttonBeside(w.MaskEdit1), Qt::LeftButton); },
              pick(QStringLiteral("0050")));
    // The card is taken over with its zeros, as the register holds it; it becomes the number 50
    // only when "Tamam" builds the filter.
    EXPECT_EQ(w.MaskEdit1->text(), QStringLiteral("0050"));
    withModal([&] { QTest::mouseClick(buttonBeside(w.MaskEdit1), Qt::LeftButton); }, pick(QString()));
    EXPECT_EQ(w.MaskEdit1->text(), QStringLiteral("0050"));
    withModal([&] { QTest::mouseClick(buttonBeside(w.MaskEdit2), Qt::LeftButton); },
              pick(QStringLiteral("1000")));
    EXPECT_EQ(w.MaskEdit2->text(), QStringLiteral("1000"));
    w.dxButton1Click();
    EXPECT_EQ(w.filter(), (PersonnelFilter{.cardStart = 50, .cardEnd = 1000}));
}

// --- ReportFilterPanel ---

TEST_F(FilterWindowsTest, ReportPanelBuildsItsConditionFromLookupsAndCards)
{
    QWidget window;
    // The window is the parent and deletes the panel when it goes out of scope.
    auto* panel = new ReportFilterPanel(context, {.cardColumn = CardColumn::Text}, &window);
    EXPECT_EQ(panel->lookup(OrgUnit::Service), panel->servis);
    EXPECT_EQ(panel->grup->count(), 2);
    // Two kinds of "nothing" to keep apart: no value at all means that a card was refused, a value
    // with an empty condition means that there is nothing to filter. A caller must test the
    // optional first.
    std::optional<SqlCondition> condition = panel->condition();
    ASSERT_TRUE(condition);
    EXPECT_TRUE(condition->isEmpty());

    panel->grup->setName(QStringLiteral("Merkez"));
    panel->durum->setName(QStringLiteral("Geçici"));
    panel->MaskEdit1->setText(QStringLiteral("1"));
    panel->MaskEdit2->setText(QStringLiteral("2"));
    condition = panel->condition(QStringLiteral("k"));
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->text, QStringLiteral("k.PKNO between ? and ? and k.GRUP = ? and k.DURUM = ?"));
    // As text, "1" to "2" takes 10, 100, 150 and 1000; Merkez leaves 100 and 150 of these, and
    // Geçici only 150.
    EXPECT_EQ(cards(*condition, QStringLiteral("k")), (QStringList{"150"}));

    // Empties lookups and card fields alike, otherwise the condition below would still have a
    // part.
    panel->clear();
    EXPECT_TRUE(panel->condition()->isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(FilterWindowsTest, ReportPanelLookupKeysEmptyTheLookupAndTellTheWindow)
{
    QWidget window;
    auto* panel = new ReportFilterPanel(context, {}, &window);
    // Set up after the constructor, so signals sent while the panel is being built are not
    // counted. The call below shows that loading the lists again sends none.
    QSignalSpy changed(panel, &ReportFilterPanel::lookupChanged);
    panel->LoadFilterLookups();
    EXPECT_EQ(changed.count(), 0);
    show(window);
    for (int key : {Qt::Key_Backspace, Qt::Key_Space, Qt::Key_Delete}) {
        panel->bolum->setName(QStringLiteral("Satış"));
        panel->bolum->setFocus();
        // Sent to whatever widget holds the focus, as real keys are, and not to the lookup itself,
        // so the test doesn't depend on which widget inside it takes them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        EXPECT_EQ(panel->bolum->name(), QString()) << key;
    }
    // Two for each of the three keys: one when setName() fills the lookup, one when the key
    // empties it.
    EXPECT_EQ(changed.count(), 6);
    EXPECT_TRUE(panel->condition()->isEmpty());
}

// Three panels with different options share one window, so each refusal also has to put the focus
// into the right panel.
TEST_F(FilterWindowsTest, ReportPanelRefusesACardTextThatIsNoNumber)
{
    QWidget window;
    auto* range = new ReportFilterPanel(context, {}, &window);
    auto* single =
        new ReportFilterPanel(context, {.lookups = false, .cardFilter = CardFilter::Single}, &window);
    auto* text = new ReportFilterPanel(context, {.cardColumn = CardColumn::Text}, &window);
    show(window);
    // Widgets that the options leave out are null pointers, so code that uses a panel must know
    // its options before it touches them.
    EXPECT_EQ(single->grup, nullptr);
    EXPECT_EQ(single->MaskEdit2, nullptr);

    // The second character is the letter O, not a zero.
    range->MaskEdit2->setText(QStringLiteral("1O"));
    EXPECT_FALSE(range->condition());
    EXPECT_EQ(lastMessage(), refusal(QStringLiteral("Kart No Bitiş")));
    EXPECT_EQ(QApplication::focusWidget(), range->MaskEdit2);

    single->MaskEdit1->setText(QStringLiteral("x"));
    EXPECT_FALSE(single->condition());
    // The label in the message follows the mode: a single card is called "Kart No", without the
    // start or end of a range.
    EXPECT_EQ(lastMessage(), refusal(QStringLiteral("Kart No")));
    EXPECT_EQ(QApplication::focusWidget(), single->MaskEdit1);
    single->MaskEdit1->setText(QStringLiteral("0200"));
    EXPECT_EQ(cards(*single->condition()), (QStringList{"200"}));

    // As text any card is a bound.
    text->MaskEdit1->setText(QStringLiteral("x"));
    const std::optional<SqlCondition> byText = text->condition();
    ASSERT_TRUE(byText);
    // The bound is taken but selects nobody, because the cards consist of digits and sort before
    // "x".
    EXPECT_TRUE(cards(*byText).isEmpty());
    // The two boxes come from the range panel and the single panel; the text panel added none.
    EXPECT_EQ(messages.shown().size(), 2);
}

// Each button writes only to its own field: choosing for the end card leaves the start empty, and
// so does a picker that is cancelled.
TEST_F(FilterWindowsTest, ReportPanelCardButtonsOpenThePicker)
{
    QWidget window;
    auto* panel = new ReportFilterPanel(context, {}, &window);
    withModal([&] { QTest::mouseClick(panel->MaskEdit2Button, Qt::LeftButton); },
              pick(QStringLiteral("201")));
    EXPECT_EQ(panel->MaskEdit2->text(), QStringLiteral("201"));
    withModal([&] { QTest::mouseClick(panel->MaskEdit1Button, Qt::LeftButton); }, pick(QString()));
    EXPECT_TRUE(panel->MaskEdit1->text().isEmpty());
    // Without a card filter neither field nor button is made.
    auto* none = new ReportFilterPanel(context, {.cardFilter = CardFilter::None}, &window);
    EXPECT_EQ(none->MaskEdit1, nullptr);
    EXPECT_EQ(none->MaskEdit1Button, nullptr);
}

// --- TfOrganizasyonFilitre ---

class OrgFilterWindowTest : public FilterWindowsTest {
protected:
    // Runs after the base fixture is constructed. The added groups have codes 3 and 4 but sort
    // before Depo and Merkez by name, so list order and code order differ and a mix-up shows.
    // SERVIS is emptied to get a list without items.
    OrgFilterWindowTest()
    {
        addUnit(QStringLiteral("GRUP"), 3, QStringLiteral("Ambar"));
        addUnit(QStringLiteral("GRUP"), 4, QStringLiteral("Çatı"));
        run(QStringLiteral("delete from SERVIS"));
    }
    // Ticks or unticks the list's item by the keyboard, as the user does.
    static void toggle(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // Exactly one match is needed, since the key acts on the current item and a wrong name
        // would otherwise tick something else or nothing.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Space);
    }
    // Read from top to bottom, so the result is in list order, whatever order the items were
    // ticked in.
    static QStringList ticked(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        }
        return out;
    }
    static QStringList items(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

// The tabs stand in the order in which orgFilterCondition strings the lists together. Çatı between
// Ambar and Depo shows the Turkish order in the window too.
TEST_F(OrgFilterWindowTest, ListsByNameNothingTickedNoFilter)
{
    TfOrganizasyonFilitre w(context);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Organizasyon Listesi Filitreleme"));
    QStringList tabs;
    for (int i = 0; i < w.PageControl1->count(); ++i)
        tabs << w.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Grup", "Bölüm", "Görev", "Durum", "Servis", "Firma"}));
    EXPECT_EQ(items(w.clbGrup), (QStringList{"Ambar", "Çatı", "Depo", "Merkez"}));
    EXPECT_EQ(items(w.clbGorev), (QStringList{"Çırak", "Usta"}));
    EXPECT_EQ(w.list(OrgUnit::Service)->count(), 0); // an empty table: an empty list
    EXPECT_TRUE(ticked(w.clbGrup).isEmpty());
    EXPECT_TRUE(w.OrgFilterText().isEmpty());
    // Confirming without a tick gives an empty filter and so no condition.
    w.dxButton1Click();
    EXPECT_TRUE(w.OrgFilterText().isEmpty());
    EXPECT_TRUE(orgFilterCondition(w.OrgFilterText()).isEmpty());
}

TEST_F(OrgFilterWindowTest, OkTakesTheTicksByTheirCodes)
{
    TfOrganizasyonFilitre w(context);
    show(w);
    // Merkez is ticked before Çatı, so that the order of ticking differs from the order of the
    // list.
    toggle(w.clbGrup, QStringLiteral("Merkez"));
    toggle(w.clbGrup, QStringLiteral("Çatı"));
    toggle(w.clbBolum, QStringLiteral("Satış"));
    EXPECT_EQ(ticked(w.clbGrup), (QStringList{"Çatı", "Merkez"}));
    EXPECT_TRUE(w.OrgFilterText().isEmpty()); // until "Tamam"
    QTest::mouseClick(w.dxButton1, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    OrgFilter expected;
    // Çatı has code 4 and Merkez code 1. The codes are read off the list from the top, which puts
    // 4 first; {1, 4} would not compare equal.
    expected.of(OrgUnit::Group) = {4, 1}; // list order: by name
    expected.of(OrgUnit::Department) = {2};
    EXPECT_EQ(w.OrgFilterText(), expected);
    // Nobody belongs to the new group 4, so it adds no card: the result is Merkez together with
    // Satış.
    EXPECT_EQ(cards(orgFilterCondition(w.OrgFilterText()), QStringLiteral("kimlik")),
              (QStringList{"9", "150"}));
}

// The same window object is shown several times, so its lists have to be set back to the filter in
// force after a cancel; ticks left over would otherwise be taken by the next "Tamam".
TEST_F(OrgFilterWindowTest, CancelAndClosePutBackTheTicksInForce)
{
    TfOrganizasyonFilitre w(context);
    show(w);
    toggle(w.clbFirma, QStringLiteral("Nex Ltd."));
    w.dxButton1Click();
    const OrgFilter inForce = w.OrgFilterText();

    // Shown again: the ticks are those in force; changed and cancelled, they come back.
    show(w);
    EXPECT_EQ(ticked(w.clbFirma), (QStringList{"Nex Ltd."}));
    // One tick is removed and another set in a different list, so the cancel has to undo changes
    // in both directions.
    toggle(w.clbFirma, QStringLiteral("Nex Ltd."));
    toggle(w.clbDurum, QStringLiteral("Kadrolu"));
    w.dxButton2Click();
    EXPECT_EQ(w.OrgFilterText(), inForce);
    EXPECT_EQ(ticked(w.clbFirma), (QStringList{"Nex Ltd."}));
    EXPECT_TRUE(ticked(w.clbDurum).isEmpty());

    show(w);
    toggle(w.clbGrup, QStringLiteral("Depo"));
    // Escape must put the ticks back just as the button does, not merely hide the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ticked(w.clbGrup).isEmpty());
    EXPECT_EQ(w.OrgFilterText(), inForce);
}

// An OrgFilter whose last tick was removed must count as empty again; a list left behind without
// codes must not turn into a condition.
TEST_F(OrgFilterWindowTest, UntickingEverythingRemovesTheFilter)
{
    TfOrganizasyonFilitre w(context);
    show(w);
    toggle(w.clbGorev, QStringLiteral("Usta"));
    w.dxButton1Click();
    EXPECT_FALSE(w.OrgFilterText().isEmpty());
    show(w);
    // The tick from the first round is still there when the window is shown again, so the same key
    // press now removes it.
    toggle(w.clbGorev, QStringLiteral("Usta"));
    w.dxButton1Click();
    EXPECT_TRUE(w.OrgFilterText().isEmpty());
    EXPECT_EQ(cards(orgFilterCondition(w.OrgFilterText()), QStringLiteral("kimlik")), everyone());
}

} // namespace
