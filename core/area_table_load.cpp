#include "core/areas.h"

#include "core/globals.h"
#include "core/text_line_reader.h"
#include "ui/message_box.h"

#include <exception>

namespace {

// The table is rebuilt in place of the old one; a current_area_rec that pointed into the
// old table moves to the record of the same area in the new one (or the placeholder), so
// it never dangles.
void install_table(std::vector<AreaRecord>&& table)
{
    const bool into_old = current_area_rec && !area_table.empty() &&
                          current_area_rec >= area_table.data() &&
                          current_area_rec < area_table.data() + area_table.size();
    const uint16_t number = into_old ? current_area_rec->number : 0;
    area_table = std::move(table);
    if (into_old) {
        AreaRecord* record = area_record_find(number);
        current_area_rec = record ? record : &area_placeholder;
    }
}

}  // namespace

void area_table_load(File& file, size_t max_length, bool (*parse)(std::string& line, AreaRecord& record))
{
    TextLineReader reader(file);
    std::string line;
    size_t counted = 0;
    while (reader.next(line, max_length))
        if (!line.empty() && line[0] != ';')
            ++counted;
    reader.rewind();

    std::vector<AreaRecord> table;
    try {
        table.reserve(counted + 1);
    } catch (const std::exception&) {  // bad_alloc, or length_error past the vector's limit
        error_box(" No memory for areas ");
        max_area_number = 0;
        install_table({});
        return;
    }

    max_area_number = 0;
    AreaRecord record;
    while (table.size() < counted + 1 && reader.next(line, max_length)) {
        record = AreaRecord();
        if (!parse(line, record))
            continue;
        record.name_crc = name_crc16(record.name);
        if (record.number > max_area_number)
            max_area_number = record.number;
        table.push_back(std::move(record));
    }
    install_table(std::move(table));
}
