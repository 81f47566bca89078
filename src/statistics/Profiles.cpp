/*
 * Keeps statistics profiles as records of one table in the definitions database, found by their
 * name. `LoadProfile` and `SaveProfile` mirror each other field by field, so a new field has to be
 * added to both. The code lists of the two axes are each stored as a single text, which
 * `JoinCodes` writes and `SplitCodes` reads back.
 */
#include "statistics/Profiles.h"

#include "foundation/Tables.h"

namespace vm::statistics {

std::optional<Profile> LoadProfile(const Database& definitions, const QString& name)
{
    const auto row = definitions.Find(StatisticsProfiles::Table, {name});
    if (!row)
        return std::nullopt;
    const Record& values = *row;
    // An empty field reads as -1, which keeps it apart from a stored grouping of 0. `SaveProfile`
    // writes the number as it is, so -1 also comes back as -1.
    const auto grouping = [&](int position) {
        return values[position].IsNull() ? -1 : static_cast<int>(values[position].Integer());
    };
    return Profile{.name = values[StatisticsProfiles::ProfileName].Text(),
                   .table = values[StatisticsProfiles::TableName].Text(),
                   .xField = values[StatisticsProfiles::XField].Text(),
                   .yField = values[StatisticsProfiles::YField].Text(),
                   .calculation = static_cast<int>(values[StatisticsProfiles::CalcType].Integer()),
                   .calculationField = values[StatisticsProfiles::CalcField].Text(),
                   .xDateGrouping = grouping(StatisticsProfiles::XDateGrouping),
                   .yDateGrouping = grouping(StatisticsProfiles::YDateGrouping),
                   .criteria = values[StatisticsProfiles::Criteria].Text(),
                   .xCodes = SplitCodes(values[StatisticsProfiles::XCodes].Text()),
                   .yCodes = SplitCodes(values[StatisticsProfiles::YCodes].Text())};
}

bool ProfileExists(const Database& definitions, const QString& name)
{
    return definitions.Find(StatisticsProfiles::Table, {name}).has_value();
}

void SaveProfile(Database& definitions, const Profile& profile)
{
    const FieldValues values{{StatisticsProfiles::ProfileName, profile.name},
                             {StatisticsProfiles::TableName, profile.table},
                             {StatisticsProfiles::XField, profile.xField},
                             {StatisticsProfiles::YField, profile.yField},
                             {StatisticsProfiles::CalcType, profile.calculation},
                             {StatisticsProfiles::CalcField, profile.calculationField},
                             {StatisticsProfiles::XDateGrouping, profile.xDateGrouping},
                             {StatisticsProfiles::YDateGrouping, profile.yDateGrouping},
                             {StatisticsProfiles::Criteria, profile.criteria},
                             {StatisticsProfiles::XCodes, JoinCodes(profile.xCodes)},
                             {StatisticsProfiles::YCodes, JoinCodes(profile.yCodes)}};
    // Updates the record of that name and inserts one only when there was none to update, so
    // saving under an existing name replaces that profile. The transaction holds the two steps
    // together.
    definitions.Transact([&] {
        if (!definitions.Update(StatisticsProfiles::Table, {profile.name}, values))
            definitions.Insert(StatisticsProfiles::Table, values);
    });
}

void DeleteProfile(Database& definitions, const QString& name)
{
    definitions.Delete(StatisticsProfiles::Table, {name});
}

// Ends each code with ';' instead of putting it between them: A and B become `A;B;`. That way no
// codes at all (an empty text) and one blank code (`;`) stay distinct.
QString JoinCodes(const QStringList& codes)
{
    QString stored;
    for (const QString& code : codes)
        stored += code + ';';
    return stored;
}

QStringList SplitCodes(const QString& stored)
{
    QStringList codes = stored.split(';');
    // The final ';' leaves an empty piece behind: `A;B;` splits into A, B and a blank one. An
    // empty text splits into a single blank piece, so removing the last gives an empty list and
    // there is always one to remove. Text whose last code lacks its ';' would lose that code.
    codes.removeLast();
    return codes;
}

}
