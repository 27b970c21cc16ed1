#include "writer/header_editor.h"

#include "reader/reader_hooks.h"

void writer_install_hooks()
{
    reader_hooks.header_editor = header_editor;
}
