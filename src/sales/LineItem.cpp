#include "sales/LineItem.h"

#include "foundation/data/Lookups.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"
#include "sales/DocumentLines.h"
#include "sales/MessageNumbers.h"
#include "sales/Totals.h"

#include <QPlainTextEdit>

namespace vm::sales {
namespace {

enum Line { DocumentId = 1, ItemNo, ProductCode, Description, Quantity, UnitPrice, DiscountRate, TaxRate, LineValue };

}

std::optional<RecordValues> LineItem::EditLine(const FormArgs& args)
{
    LineItem dialog(args);
    dialog.ShowModal();
    return dialog.m_result;
}

LineItem::LineItem(const FormArgs& args)
    : Window({.name = "LineItem",
              .windowKey = "Line Item",
              .caption = "Line Item Details",
              .table = args.sourceTable,
              .definitionsKey = "Line Items",
              .size = Twips{6600, 4200}}),
      m_args(args)
{
    const bool forMaterials = args.sourceTable == RequestMaterials::Table;
    auto* description = MemoBox(3, MemoHeight::Fixed);
    const Choices products = [forMaterials] {
        return forMaterials ? FillList("SELECT ProductCode FROM Products WHERE CustomerInventory = False")
                            : FillList(Products::Table);
    };
    const auto beyond = [this](int position) {
        return [this, position](double number) { return Beyond(position, number); };
    };
    // clang-format off
    Lay(Column{
        Row{Form{Field(DocumentId, {.name = "DocumentId", .label = "Document Id", .locked = true})},
            Form{Field(ItemNo, {.name = "ItemNo", .label = "Item No", .locked = true})}},
        Form{Choice(ProductCode, products, {.name = "ProductCode", .label = "Product Code"}),
             Field(Description, description, {.name = "Description", .label = "Description"})},
        Row{Form{Field(Quantity, {.name = "Quantity", .label = "Quantity", .beyond = beyond(Quantity)}),
                 Field(UnitPrice, {.name = "UnitPrice", .label = "Unit Price", .beyond = beyond(UnitPrice)})},
            Form{Field(DiscountRate, {.name = "DiscountRate", .label = "Discount Rate", .beyond = beyond(DiscountRate)}),
                 Field(TaxRate, {.name = "TaxRate", .label = "Tax Rate", .beyond = beyond(TaxRate)})}},
        Form{Field(LineValue, {.name = "LineValue", .label = "Line Value", .locked = true})},
        Commands{Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true},
                         [this] { Save(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on

    RecordValues line = args.line;
    if (args.mode == EditMode::New) {
        line[Quantity] = "1";
        for (const int position : {UnitPrice, DiscountRate, LineValue})
            line[position] = "0.00";
    }
    if (LeadingNumber(line[ItemNo]) == 0)
        line[ItemNo] = "1";
    if (line[TaxRate].isEmpty())
        line[TaxRate] = "0.00";
    FillFormFields(line);
    // Whoever opens the dialog, amounts show with their cents; one that is left alone keeps the digits it has.
    for (const int position : {UnitPrice, LineValue})
        ShowRounded(position, line[position], FormatNumber(LeadingNumber(line[position]), u"0.00"));
    for (int position = ProductCode; position <= LineValue; ++position)
        line[position] = Text(position);
    m_fitting = line;
    Control(ProductCode)->setFocus();

    auto* productBox = qobject_cast<QComboBox*>(Control(ProductCode));
    On(productBox, &QComboBox::activated, [this] {
        FillLineFromProduct();
        RecalculateLineValue();
    });
    for (const int position : {Quantity, DiscountRate, TaxRate}) {
        OnEdited(position, [this, position] {
            // A number keeps the cents in which the dialog shows a rate; any other text becomes the plain number.
            const QString typed = Text(position).trimmed();
            const double number = LeadingNumber(typed);
            if (typed != FormatNumber(number, u"0.00"))
                SetText(position, NumberText(number));
            RecalculateLineValue();
        });
    }
    OnEdited(UnitPrice, [this] {
        SetText(UnitPrice, FormatNumber(LeadingNumber(Text(UnitPrice)), u"0.00"));
        RecalculateLineValue();
    });
}

void LineItem::FillLineFromProduct()
{
    const QString code = Text(ProductCode);
    if (code.isEmpty())
        return;
    const auto product = DataDb().Find(Products::Table, {code});
    if (!product)
        return;
    const Record& row = *product;
    SetText(Description, row[Products::Description].Text());
    const auto start = row[Products::SaleStart].When();
    const auto end = row[Products::SaleEnd].When();
    const Moment now = Now();
    const bool onSale = start && end && *start <= now && now <= *end;
    SetText(UnitPrice, FormatNumber(row[onSale ? Products::SalePrice : Products::RetailPrice].Number(), u"0.00"));
    SetText(TaxRate, FormatNumber(row[Products::TaxRate].Number(), u"0.00"));
}

DocumentLine LineItem::LineWith(int position, double number) const
{
    // A box that holds a refused entry counts with what it held before, so that it alone is refused for it.
    const auto value = [&](int at) { return at == position ? number : LeadingNumber(Standing(at)); };
    return {.productCode = Text(ProductCode),
            .quantity = value(Quantity),
            .unitPrice = value(UnitPrice),
            .discountRate = value(DiscountRate),
            .taxRate = value(TaxRate)};
}

QString LineItem::Beyond(int position, double number) const
{
    return AmountsOfLine(LineWith(position, number), CurrentTaxBase()) ? QString() : QStringLiteral("the line's value");
}

void LineItem::RecalculateLineValue()
{
    const auto amounts = AmountsOfLine(LineWith(0, 0), CurrentTaxBase());
    if (!amounts) {
        // A product picked whose price the line cannot keep is taken back, so that no value is shown that it cannot.
        for (int position = ProductCode; position <= TaxRate; ++position)
            SetText(position, m_fitting[position]);
        ShowMessage(Msg::LineValueTooLarge);
        return;
    }
    SetText(LineValue, amounts->value.RoundedToCents().Text());
    for (int position = ProductCode; position <= LineValue; ++position)
        m_fitting[position] = Standing(position);
}

void LineItem::Save()
{
    RecordValues line;
    for (int position = DocumentId; position <= LineValue; ++position)
        line[position] = Kept(position);
    // The lines' tables hold no longer a description.
    line[Description] = line[Description].left(Fields().Field(Description).size);
    if (m_args.accepts && !m_args.accepts(line))
        return;
    m_result = line;
    accept();
}

}
