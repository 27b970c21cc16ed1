#include "tools/mknodelist/mknodelist.h"

// The demo board's user list: sorted, with comment lines at the top, addresses of the
// demo nodelist in every form (with and without zone, point and domain).
std::string demo_users()
{
    const char* const users[][2] = {
        {"Adams, Ann", "1:100/2"},
        {"Baker, Carl", "1:100/3"},
        {"Berg, Jan van der", "2:280/1@fidonet"},
        {"Dubois, Marie", "2:250/2.1@fidonet"},
        {"Eriksen, Lars", "2:250/102"},
        {"Fischer, Hans", "2:250/0"},
        {"Garcia, Luis", "1:200/7"},
        {"Huber, Anna", "2:250/101.2@fidonet"},
        {"Jansen, Piet", "2:280/7"},
        {"Keller, Urs", "2:250/1@fidonet"},
        {"Martin, Paul", "100/1"},
        {"Muller, Peter", "2:250/101"},
        {"Nguyen, Thi", "1:100/1.5"},
        {"O'Brien, Sean", "1:200/0"},
        {"Rossi, Marco", "2:250/102.4"},
        {"Schmid, Eva", "2:250/2"},
        {"Smith, Alice", "1:100/1"},
        {"Smith, John", "1:100/1.1@fidonet"},
        {"Smith, Robert", "1:200/7"},
        {"Sysop, Demo", "2:250/101@fidonet"},
        {"Weber, Karl", "2:250/1.3"},
        {"Young, Grace", "1:100/3"},
        {"Zimmermann, Lea", "2:280/1"},
    };
    std::string text = " FidoNet user list of the Penmark demo board\r\n"
                       " Surname, given names, then the network address\r\n";
    for (const auto& u : users)
        text += user_line(u[0], u[1]);
    return text;
}
