# Markdown to plain text, for the manual PENMARK.DOC of the distribution archive:
# headings underlined, code kept indented, tables lined up in columns, and the inline
# marks (backquotes, bold, links) taken out.
#   awk -f tools/md2txt.awk docs/manual.md > PENMARK.DOC

function inline(s,    text, url, out) {
    gsub(/`/, "", s)
    gsub(/\*\*/, "", s)
    out = ""
    while (match(s, /\[[^]]*\]\([^)]*\)/)) {
        text = substr(s, RSTART + 1, RLENGTH - 2)
        sub(/\]\(.*/, "", text)
        url = substr(s, RSTART, RLENGTH)
        sub(/^\[[^]]*\]\(/, "", url)
        sub(/\)$/, "", url)
        out = out substr(s, 1, RSTART - 1) (text == url ? text : text " (" url ")")
        s = substr(s, RSTART + RLENGTH)
    }
    return out s
}

function repeat(ch, n,    s) {
    s = ""
    while (n-- > 0)
        s = s ch
    return s
}

function cells(line, row,    n, i, c) {
    sub(/^[ \t]*\|/, "", line)
    sub(/\|[ \t]*$/, "", line)
    n = split(line, parts, /\|/)
    for (i = 1; i <= n; i++) {
        c = parts[i]
        gsub(/^[ \t]+|[ \t]+$/, "", c)
        c = inline(c)
        table[row, i] = c
        if (length(c) > width[i])
            width[i] = length(c)
    }
    if (n > columns)
        columns = n
}

function flush_table(    r, i, line) {
    for (r = 1; r <= rows; r++) {
        line = ""
        for (i = 1; i <= columns; i++)
            line = line (i > 1 ? "  " : "") sprintf("%-" width[i] "s", table[r, i])
        sub(/ +$/, "", line)
        print line
        if (r == 1 && header) {
            line = ""
            for (i = 1; i <= columns; i++)
                line = line (i > 1 ? "  " : "") repeat("-", width[i])
            print line
        }
    }
    delete table
    delete width
    rows = 0
    columns = 0
    header = 0
}

/^```/ {
    fenced = !fenced
    next
}

fenced {
    print "    " $0
    next
}

/^[ \t]*\|/ {
    if ($0 ~ /^[ \t]*\|[-:| \t]+\|[ \t]*$/) {
        header = 1
        next
    }
    cells($0, ++rows)
    next
}

rows > 0 {
    flush_table()
}

/^#+ / {
    level = index($0, " ") - 1
    text = inline(substr($0, level + 2))
    if (level == 1) {
        print toupper(text)
        print repeat("=", length(text))
    } else if (level == 2) {
        print text
        print repeat("-", length(text))
    } else {
        print text
    }
    next
}

{
    print inline($0)
}

END {
    if (rows > 0)
        flush_table()
}
