#pragma once
#include <cstdint>
#include <string>

// The name under which a file is opened: a "\" means "/"; an existing file whose name
// differs only in letter case (boards copied from other systems) is found too, an exact
// match always winning. A missing file keeps the name given, so it is created as named.
//
// The search for another case reads the directory's listing, which is kept while the
// directory's identity and modification time stay the same, so a run of lookups of
// missing files costs one listing, not one per name.
std::string path_resolve(const std::string& name);
// The name with every "\" as "/".
std::string path_native(const std::string& name);
// path_resolve for a name in native form that has just been found missing as it stands
// (a failed open or stat), saving the look-up that would find so again.
std::string path_resolve_missing(const std::string& native);

// While one lives on a thread, that thread's lookups list each directory at most once
// and keep the listing to the end of the scope, whatever changes meanwhile: for a run
// that creates files one after another in one directory (the import's new areas), where
// every creation would otherwise make the listing stale. A file that another program
// creates meanwhile under a name differing only in case is not found until the scope ends.
// Scopes nest; the outermost one holds the listings.
class PathScan {
public:
    PathScan();
    ~PathScan();
    PathScan(const PathScan&) = delete;
    PathScan& operator=(const PathScan&) = delete;

private:
    bool outermost_;
};

// Directory listings read by path_resolve since the process started (for the tests).
uint64_t path_resolve_listings();
