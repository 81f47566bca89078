// What the firm sells, and whom it buys from.

#include "foundation/Tables.h"
#include "sample/Names.h"
#include "sample/Office.h"

namespace vm::sample {
namespace {

// The order matters, because each range of products refers to its supplier by position. The first
// word also becomes the domain: "Arden Imaging Ltd" gives arden.example.
constexpr const char* SupplierNames[] = {
    "Arden Imaging Ltd", "Bluewater Networks",     "Corvid Components",      "Halden Paper Mills",
    "Meridew Displays",  "Pennant Telecom Supply", "Quillon Software House", "Tamarisk Distribution",
};

/// A range of products that differ in their model number.
struct Range {
    const char* prefix;
    const char* description;
    const char* type;
    // The middle-of-the-road price in whole units, which AddProduct varies for each model.
    int price;
    // An index into SupplierNames, from 0 to 7. It must be changed along with that list if a
    // supplier is inserted or moved.
    int supplier;
};

// The type has an effect beyond its label: "Hardware" makes a product equipment, with a warranty
// and a place in the customer's inventory. The twenty ranges yield 100 products at scale 1.
constexpr Range Ranges[] = {
    {"LP", "Laser printer", "Hardware", 420, 0},
    {"MF", "Colour multifunction copier", "Hardware", 1850, 0},
    {"SC", "Document scanner", "Hardware", 360, 0},
    {"LB", "Label printer", "Hardware", 140, 0},
    {"SW", "24-port network switch", "Hardware", 310, 1},
    {"AP", "Wireless access point", "Hardware", 125, 1},
    {"FS", "File server", "Hardware", 2400, 7},
    {"DS", "Meeting room display", "Hardware", 980, 4},
    {"PJ", "Projector", "Hardware", 640, 4},
    {"CP", "Conference telephone", "Hardware", 275, 5},
    {"TB", "Black toner cartridge", "Consumable", 58, 0},
    {"TC", "Colour toner set", "Consumable", 165, 0},
    {"PA", "Copier paper, box of five reams", "Consumable", 24, 3},
    {"DR", "Imaging drum", "Consumable", 92, 2},
    {"RK", "Feed roller kit", "Accessory", 36, 2},
    {"PS", "Power supply unit", "Accessory", 48, 2},
    {"HS", "Wireless headset", "Accessory", 85, 5},
    {"CB", "Network cables, pack of ten", "Accessory", 19, 1},
    {"DM", "Document management licence", "Software", 190, 6},
    {"BK", "Backup software licence", "Software", 110, 6},
};

// Writes the supplier and also keeps its name, contact and account number in the office. The
// entries must be appended in the order of SupplierNames for the ranges to find them.
void AddSupplier(Office& office, const QString& name)
{
    Random& random = office.random;
    const Person contact = AnyPerson(random);
    const Address address = AnyAddress(random);
    const QString domain = name.section(' ', 0, 0).toLower() + ".example";
    // The account number is drawn once and held here, so the row and the office's copy agree.
    const Supplier supplier{name, contact.Name(), "NOS-" + QString::number(random.Between(1000, 9999))};
    office.data.Insert(Suppliers::Table, {{Suppliers::SupplierName, name},
                                          {Suppliers::Street, address.street},
                                          {Suppliers::CityName, address.city},
                                          {Suppliers::StateCode, address.county},
                                          {Suppliers::PostalCode, address.postCode},
                                          {Suppliers::ContactName, supplier.contact},
                                          {Suppliers::TelephoneNo, AnyTelephone(random)},
                                          {Suppliers::FaxNo, AnyTelephone(random)},
                                          {Suppliers::EmailAddress, contact.EmailAt(domain)},
                                          {Suppliers::Url, "https://www." + domain},
                                          {Suppliers::Comments, "Orders placed by noon arrive the next working day."},
                                          {Suppliers::AccountNo, supplier.accountNo}});
    office.suppliers.push_back(supplier);
}

// Varies the range's price and derives the cost from the result, so a product never costs more
// than its normal retail price. The supplier is looked up by position and must have been added
// already.
void AddProduct(Office& office, const Range& range, int model)
{
    Random& random = office.random;
    // Whole units less five cents.
    const int units = range.price * random.Between(80, 150) / 100;
    // The division above drops the fraction: a base of 420 at 93 percent is 390.6, cut to 390,
    // which gives 389.95.
    const Money price = Amount(units - 0.05);
    // Model 1010 of the laser printers becomes LP-1010. The cost is 55 to 72 percent of the price,
    // rounded to cents: 60 percent of 389.95 is 233.97.
    const Product product{.code = QStringLiteral("%1-%2").arg(range.prefix).arg(model),
                          .description = QStringLiteral("%1, series %2").arg(range.description).arg(model),
                          .price = price,
                          .cost = (price * (random.Between(55, 72) / 100.0)).RoundedToCents(),
                          .isEquipment = QLatin1String(range.type) == "Hardware"};
    FieldValues row{{Products::ProductCode, product.code},
                    {Products::ProductType, range.type},
                    {Products::Description, product.description},
                    {Products::RetailPrice, price},
                    {Products::DiscountRules, product.isEquipment ? "Up to 10% with a service contract" : ""},
                    {Products::TaxRate, TaxPercent},
                    {Products::Supplier, office.suppliers[range.supplier].name},
                    {Products::SupplierRef, random.Between(100'000, 999'999)},
                    {Products::CostPrice, product.cost},
                    {Products::CustomerInventory, product.isEquipment},
                    {Products::WarrantyDays, product.isEquipment ? 365 : 0}};
    // A sale takes 15 percent off and runs from the Monday two weeks ago to the Sunday after next
    // week, so it is in force today. Only the row carries it, and the product kept in the office
    // has the normal price.
    if (random.OneIn(8)) {
        row.insert({{Products::SalePrice, (price * 0.85).RoundedToCents()},
                    {Products::SaleStart, office.Monday().addDays(-14)},
                    {Products::SaleEnd, office.Monday().addDays(20)}});
    }
    office.data.Insert(Products::Table, row);
    office.products.push_back(product);
}

}

// Suppliers come first, because AddProduct indexes into the office's list of them.
void AddCatalogue(Office& office)
{
    for (const char* name : SupplierNames)
        AddSupplier(office, name);
    for (const Range& range : Ranges) {
        // At scale 1 the models run from 1010 to 1050. A larger scale continues the series, so
        // codes stay unique within a range.
        for (int model = 1; model <= 5 * office.scale; ++model)
            AddProduct(office, range, 1000 + 10 * model);
    }
}

}
