#pragma once

// The definition window kit (tulvanex_masterdata_kit, tulvanex_masterdata_kit_windows and
// the fields of tulvanex_ui): a grid over the table, fields below it, "Yeni"/"İptal",
// "Kaydet", "Değiştir", "Sil" and "Tümünü Sil". A window supplies its columns, checks and
// logic calls; the kit keeps the states and the row the buttons act on (the grid's current
// row, which the fields show). Rows reach the window as plain structs from the logic.
//
//   // logic (no widgets): the rows as structs, the table and the uses that keep a row
//   struct HolidayKind { qint64 code = 0; QString name; ... };
//   QList<HolidayKind> holidayKinds(TDmod& dmod); // reads the table, one action per write
//   const QList<DefinitionUse> kTatilUses{{"PLANG", "TTKOD", "Yıllık çalışma planı"}};
//
//   // window constructor
//   m_grid = new RowGrid<HolidayKind>(this);
//   m_grid->setColumns({{"Tatil Tanımı", [](const HolidayKind& k) { return k.name; }}});
//   m_controller = new DefinitionController(context, m_grid, {save, newCancel, {change, remove}}, this);
//   m_controller->setLoadRows([this] { m_grid->setRows(holidayKinds(m_context.dmod)); });
//   m_controller->setShowRow([this] { ShowCurrent(); }); // if (auto* k = m_grid->currentRow()) ...
//   connect(m_grid, &DefinitionGrid::currentRowChanged, this, &Ttatilf::DBGrid1CellClick);
//   installEnterMovesFocus(this);
//
//   // "Yeni" / "İptal"
//   if (m_controller->isNewEntry()) { m_controller->reload(); return; }
//   m_controller->enterNewEntry(); Edit1->clear(); Edit1->setFocus();
//
//   // "Kaydet": the fields as one value, one logic call (one action), a message per outcome;
//   // runReported shows an engine error as dbErrorMessage reads it and answers false
//   const HolidayKind kind = typedKind();
//   HolidayKindCheck check{};
//   if (!runReported(m_context.messages, [&] { check = insertHolidayKind(dmod, kind); }))
//       return;
//   if (check == HolidayKindCheck::EmptyName)
//       return m_controller->refuse("Eksik Alan Bilgisi", "...", Edit1);
//   m_controller->reload();
//
//   // "Sil": the shown row, after the question; refused while other rows name it
//   if (!m_controller->hasCurrentRow() || !m_controller->confirm("Seçili olan ..."))
//       return;
//   const qint64 code = m_grid->currentRow()->code;
//   QStringList uses;
//   if (!runReported(m_context.messages, [&] { uses = deleteUnlessUsed(dmod, kTatil, code, kTatilUses); }))
//       return;
//   if (!uses.isEmpty())
//       m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
//   m_controller->reload();
//
//   // "Kaydet" and "Değiştir" first: a typed field that holds no value is refused
//   if (!m_controller->checkRight(right) || !typedFieldsHoldValues(this)) return;
//
// Fields: ClockField ("__:__", minutes -1 when empty), DurationField ("00:00" or
// "000:00") and DateField ("dd.mm.yyyy") refuse text that is not a value when they are
// left and when typedFieldsHoldValues checks them; NumberField (whole numbers);
// NameLookup (a code table's names, emptied by Delete; write with
// Definitions::codeOfName, show with Definitions::nameOfCode).

#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_controller.h"
#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"
