// TCddb's operations on the local CD database.
#include "cddb/Cddb.h"

namespace sv {

// Each operation gets a database object of its own, set up from the current path, format and
// version, so a changed setting takes effect with the next call.
TLocalCDDB TCddb::openLocalCDDB() {
    // The plain constructor brings the database's default tolerances, without
    // which a lookup would find exact matches only.
    TLocalCDDB database;
    database.SetCDDBPath(LocalCDDBPath);
    database.WindowsFormat = GetLocalCDDBType() == TLocalCDDBType::lctWIN;
    database.SetVersion(versionText());
    // The handler keeps a pointer to this object, so the database must not outlive it; the methods
    // here use it only as a local or temporary.
    database.OnError = [this](const std::string&, const std::string& text) { report(text); };
    return database;
}

int TCddb::SaveInfoToLocalCDDB() {
    TLocalCDDB database = openLocalCDDB();
    if (CDInfo.Category.empty())
        CDInfo.Category = "misc";
    // Raised before the write, so that the stored entry already carries the new revision.
    ++CDInfo.Revision;
    const int result = database.WriteCDData(CDInfo);
    switch (result) {
        case -1:
            report("Invalid arguments");
            break;
        case -2:
            report("Error creating the directory");
            break;
        case -3:
            report("Error creating the file");
            break;
        case -4:
            report("Error writing to file");
            break;
        default:
            break;
    }
    return result;
}

// The database object is gone before the result is reported, as the inner block ends its life.
// FormEntry is then called whatever the result was.
int TCddb::ReadInfoFromLocalCDDB() {
    int result;
    {
        TLocalCDDB database = openLocalCDDB();
        result = database.ReadCDData(CDInfo);
    }
    switch (result) {
        case -1:
            report("Invalid arguments");
            break;
        case -2:
            report("Couldn't find the file");
            break;
        case -3:
            report("Error reading file");
            break;
        case -4:
            report("The file is corrupt");
            break;
        default:
            break;
    }
    FormEntry();
    return result;
}

void TCddb::IndexLocalCDDB() {
    openLocalCDDB().IndexDatabase();
}

// The array is cleared first, so that a search without success does not leave the matches of an
// earlier one. Results other than 0 and -1 are passed on without a report from here.
int TCddb::FindMatchesFromLocalCDDB(TLocalMatchArray& matches) {
    TLocalCDDB database = openLocalCDDB();
    matches.fill({});
    const int result = database.FindMatches(CDInfo, matches);
    if (result == 0)
        report("Match(es) found from local CD database");
    else if (result == -1)
        report("No match(es) found from local CD database");
    return result;
}

}  // namespace sv
