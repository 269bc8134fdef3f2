#pragma once

// The definition window kit (tulvanex_masterdata_kit, tulvanex_masterdata_kit_windows and
// the fields of tulvanex_ui): a grid over the table, fields below it, "Yeni"/"İptal",
// "Kaydet", "Değiştir", "Sil" and "Tümünü Sil". A window supplies its columns, checks and
// statements; the kit keeps the states and the row the buttons act on (the grid's current
// row, which the fields show).
//
//   // logic (no widgets): the table and the uses that keep a row from being deleted
//   const CodeTable kTatil{QStringLiteral("TATIL")};
//   const QList<DefinitionUse> kTatilUses{{"PLANG", "TTKOD", "Yıllık çalışma planı"}};
//
//   // window constructor
//   m_grid = new DefinitionGrid(this);
//   m_grid->setColumns({{"AD", "Tatil Adı"}});
//   m_controller = new DefinitionController(context, m_grid, {save, newCancel, {change, remove}}, this);
//   m_controller->setListStatement(Definitions::listStatement(kTatil, "AD"));
//   m_controller->setShowRow([this] { ShowCurrent(); }); // Edit1 := m_grid->currentValue("AD") ...
//   connect(m_grid, &DefinitionGrid::currentRowChanged, this, &Ttatilf::DBGrid1CellClick);
//   installEnterMovesFocus(this);
//
//   // "Yeni" / "İptal"
//   if (m_controller->isNewEntry()) { m_controller->reload(); return; }
//   m_controller->enterNewEntry(); Edit1->clear(); Edit1->setFocus();
//
//   // "Kaydet": check and write in one action, then a message per outcome
//   NameCheck check{};
//   if (!m_controller->attempt([&] { check = Definitions::insertNamed(dmod, kTatil, name, values); }))
//   return; if (check == NameCheck::Empty) return m_controller->refuse("Eksik Alan Bilgisi", "...", Edit1);
//   if (check == NameCheck::Taken) return m_controller->refuse("Alan Adı Çakışması", "...", Edit1);
//   m_controller->reload();
//
//   // "Sil": the shown row, after the question; refused while other rows name it
//   if (!m_controller->hasCurrentRow() || !m_controller->confirm("Seçili olan ...")) return;
//   QStringList uses;
//   if (!m_controller->attempt([&] { uses = Definitions::deleteUnlessUsed(dmod, kTatil, key, kTatilUses); }))
//   return; if (!uses.isEmpty()) m_controller->refuse(Definitions::kInUseCaption,
//   Definitions::inUseMessage(uses)); m_controller->reload();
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
#include "core/ui/definition_grid.h"
#include "core/ui/duration_field.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/typed_field.h"
#include "masterdata/kit/definition_controller.h"
#include "masterdata/kit/definition_table.h"
#include "masterdata/kit/definition_uses.h"
