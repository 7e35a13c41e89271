#!/usr/bin/python3
"""Checks that every statement of the data store can run on SQL Server and on PostgreSQL.

    check_statements.py LORVANE_TOOL        reads `LORVANE_TOOL statements` and checks each one
    check_statements.py --self-test         shows that every rule below rejects what it is for

Each statement must parse, strictly and as exactly one statement, in sqlglot's `tsql` and
`postgres` grammars. sqlglot is lenient about forms one server has and the other lacks, so the
statements are also held to rules of their own (see RULES). A failure names the statement's
label, the grammar or rule, and the statement text.

Needs Debian's python3-sqlglot; without it this fails, it never passes unchecked.
"""

import json
import re
import subprocess
import sys

DIALECTS = ("tsql", "postgres")

# An in-list that long is a list that grows with the data: bind the values through a table or
# test them in the program, or a large building passes a server's parameter limit.
MAX_IN_LIST = 8

ANSI_ESCAPE = re.compile(r"\x1b\[[0-9;]*m")


def mask_literals(sql):
    """The statement with the inside of every '...' literal blanked (its length kept), so that
    rules on words never fire on text inside a literal."""
    out = []
    in_string = False
    for ch in sql:
        if ch == "'":
            in_string = not in_string
            out.append(ch)
        else:
            out.append(" " if in_string and ch != "'" else ch)
    return "".join(out)


def literals(sql):
    return re.findall(r"'((?:[^']|'')*)'", sql)


def top_level_words(masked):
    """Lower-case words that stand outside every parenthesis."""
    depth = 0
    words = []
    for token in re.finditer(r"\(|\)|[^\s(),]+", masked):
        text = token.group(0)
        if text == "(":
            depth += 1
        elif text == ")":
            depth -= 1
        elif depth == 0:
            words.append(text.lower())
    return words


def in_list_lengths(masked):
    """The number of items of every `in (...)` list that is not a subquery."""
    lengths = []
    for match in re.finditer(r"\bin\s*\(", masked, re.IGNORECASE):
        depth = 1
        items = 1
        i = match.end()
        start = i
        while i < len(masked) and depth:
            ch = masked[i]
            if ch == "(":
                depth += 1
            elif ch == ")":
                depth -= 1
            elif ch == "," and depth == 1:
                items += 1
            i += 1
        body = masked[start : i - 1].strip().lower()
        if not body.startswith("select"):
            lengths.append(items)
    return lengths


def rule_pattern(pattern, flags=re.IGNORECASE):
    compiled = re.compile(pattern, flags)
    return lambda sql, masked: bool(compiled.search(masked))


def update_with_from(sql, masked):
    words = top_level_words(masked)
    return bool(words) and words[0] == "update" and "from" in words


def delete_without_from(sql, masked):
    words = top_level_words(masked)
    return len(words) > 1 and words[0] == "delete" and words[1] != "from"


def delete_with_two_froms(sql, masked):
    words = top_level_words(masked)
    return bool(words) and words[0] == "delete" and words.count("from") > 1


def non_ascii_literal(sql, masked):
    return any(any(ord(ch) > 127 for ch in text) for text in literals(sql))


def long_in_list(sql, masked):
    return any(n > MAX_IN_LIST for n in in_list_lengths(masked))


# (name, test, why, a statement the rule must reject, one it must let pass)
RULES = [
    ("isnull", rule_pattern(r"\bisnull\s*\("), "isnull() is SQL Server's alone; use coalesce()",
     "select isnull(房号,'') from 房间表", "select coalesce(房号,'') from 房间表"),
    ("left/right", rule_pattern(r"\b(left|right)\s*\("),
     "left()/right() are missing from SQLite; use substring() or like",
     "select * from 房间表 where right(房号,1)<>'x'", "select * from 房间表 a left join 房屋表 h on a.幢编号=h.幢编号"),
    ("top", rule_pattern(r"\btop\s"), "top n is SQL Server's alone; use where 1=0 or a condition",
     "select top 0 * from 房间表", "select * from 房间表 where 1=0"),
    ("if exists", rule_pattern(r"\bif\s+(not\s+)?exists\b"),
     "if [not] exists ... is SQL Server's procedural form; use insert ... select ... where not exists",
     "if exists(select * from 房屋层表) update 房屋层表 set 层名=?",
     "update 房屋层表 set 层名=? where exists (select 1 from 房屋层表 x where x.层名=?)"),
    ("update ... from", update_with_from,
     "update ... from is read differently by SQL Server and PostgreSQL and missing from older SQLite; "
     "use a correlated subquery",
     "update 房间表 set 层编号=l.层编号 from 房屋层表 l where l.幢编号=房间表.幢编号",
     "update 房间表 set 层编号=(select min(l.层编号) from 房屋层表 l where l.幢编号=房间表.幢编号)"),
    ("delete without from", delete_without_from, "delete T without from is SQL Server's alone",
     "delete 房屋表 where 幢编号=?", "delete from 房屋表 where 幢编号=?"),
    ("delete ... from ... from", delete_with_two_froms, "delete with a join is SQL Server's alone",
     "delete from r from 房间表 r inner join 房屋层表 l on r.层编号=l.层编号",
     "delete from 房间表 where 层编号 in (select 层编号 from 房屋层表)"),
    ("non-ASCII literal", non_ascii_literal,
     "text outside ASCII must be bound: SQL Server reads a '' literal in the database's code page "
     "and N'' is not understood elsewhere",
     "insert into tabRoomSetup(orie) values('从左向右')", "insert into tabRoomSetup(orie) values(?)"),
    ("long in-list", long_in_list,
     "an in (...) list of more than %d items grows with the data; apply it in the program" % MAX_IN_LIST,
     "select * from 房间表 where 房号 in (?,?,?,?,?,?,?,?,?,?)",
     "select * from 房间表 where 房号 in (?,?,?) and 幢编号 in (select 幢编号 from 房屋表)"),
    ("string concatenation with ||", rule_pattern(r"\|\|"), "|| is no concatenation on SQL Server; use concat()",
     "select 层名||'-' from 房屋层表", "select concat(层名,'-') from 房屋层表"),
    ("postfix cast ::", rule_pattern(r"::"), ":: casts are PostgreSQL's alone; use cast(x as type)",
     "select ?::integer", "select cast(? as integer)"),
    ("limit/offset", rule_pattern(r"\b(limit|offset)\b"), "limit/offset are missing from SQL Server",
     "select * from 房间表 limit 1", "select * from 房间表"),
    ("ilike", rule_pattern(r"\bilike\b"), "ilike is PostgreSQL's alone; compare lower() with like",
     "select * from 房间表 where 房号 ilike '%x'", "select * from 房间表 where lower(房号) like '%x'"),
    ("returning / on conflict", rule_pattern(r"\breturning\b|\bon\s+conflict\b"),
     "returning and on conflict are missing from SQL Server; key issue belongs to the dialect",
     "insert into 房屋表(幢编号) values(?) returning 幢编号", "insert into 房屋表(幢编号) values(?)"),
    ("cast to varchar/char", rule_pattern(r"\bas\s+(var)?char\b"),
     "on SQL Server a cast to varchar or char keeps only what the database's code page holds, so a "
     "Chinese value can come back as '?'; give the value its type another way (coalesce(?,''))",
     "update 房间表 set 房号标识=concat(cast(? as varchar(255)),房号)",
     "update 房间表 set 房号标识=concat(coalesce(?,''),房号) where 层编号=cast(? as integer)"),
    ("N'' or [name]", rule_pattern(r"\bN'|\["), "N'' literals and [bracketed] names are SQL Server's alone",
     "select * from [房间表] where 房号=N'01'", "select * from 房间表 where 房号=?"),
]


def parse_error(sqlglot, sql, dialect):
    """None when @sql is exactly one statement in @dialect, else the reason."""
    from sqlglot.errors import ErrorLevel

    try:
        trees = [t for t in sqlglot.parse(sql, read=dialect, error_level=ErrorLevel.RAISE) if t is not None]
    except Exception as error:  # ParseError, TokenError and whatever a grammar raises
        return ANSI_ESCAPE.sub("", str(error)).replace("\n", " ").strip() or type(error).__name__
    if len(trees) != 1:
        return "%d statements where one was expected" % len(trees)
    return None


def rule_violations(sql):
    masked = mask_literals(sql)
    return [(name, why) for name, test, why, _, _ in RULES if test(sql, masked)]


def import_sqlglot():
    try:
        import sqlglot
    except ImportError as error:
        sys.exit("FAIL: sqlglot is not importable by %s (%s); install Debian's python3-sqlglot "
                 "(scripts/setup lists it): without it the statements are not checked" % (sys.executable, error))
    return sqlglot


def read_catalogue(tool):
    run = subprocess.run([tool, "statements"], capture_output=True, timeout=120)
    if run.returncode != 0:
        sys.exit("FAIL: %s statements exited with %d: %s"
                 % (tool, run.returncode, run.stderr.decode("utf-8", "replace").strip()))
    statements = []
    for number, line in enumerate(run.stdout.decode("utf-8").splitlines(), 1):
        if not line.strip():
            continue
        try:
            entry = json.loads(line)
            statements.append((entry["label"], entry["sql"]))
        except (ValueError, KeyError, TypeError) as error:
            sys.exit("FAIL: line %d of `statements` is no {label, sql} object (%s): %r" % (number, error, line))
    labels = [label for label, _ in statements]
    duplicates = sorted({label for label in labels if labels.count(label) > 1})
    if not statements:
        sys.exit("FAIL: %s statements printed no statement" % tool)
    if duplicates:
        sys.exit("FAIL: labels printed twice: %s" % ", ".join(duplicates))
    return statements


def check_catalogue(tool):
    sqlglot = import_sqlglot()
    statements = read_catalogue(tool)
    failures = []
    for label, sql in statements:
        problems = []
        for dialect in DIALECTS:
            error = parse_error(sqlglot, sql, dialect)
            if error:
                problems.append("does not parse as %s: %s" % (dialect, error))
        for name, why in rule_violations(sql):
            problems.append("%s: %s" % (name, why))
        if problems:
            failures.append((label, sql, problems))

    for label, sql, problems in failures:
        print("FAIL %s" % label)
        for problem in problems:
            print("    %s" % problem)
        print("    sql: %s" % sql)
    print("%d of %d statements checked with sqlglot %s (%s) and %d rules; %d failed"
          % (len(statements) - len(failures), len(statements), sqlglot.__version__, ", ".join(DIALECTS),
             len(RULES), len(failures)))
    return 1 if failures else 0


def self_test():
    """Every rule must reject its bad example and pass its good one, and the grammars must
    refuse broken text, or a green run of the catalogue would prove nothing."""
    sqlglot = import_sqlglot()
    wrong = []
    for name, test, _, bad, good in RULES:
        if not test(bad, mask_literals(bad)):
            wrong.append("rule %s lets through: %s" % (name, bad))
        if rule_violations(good):
            wrong.append("rule(s) %s reject the good form: %s" % (
                ", ".join(n for n, _ in rule_violations(good)), good))
    # Words inside literals are no SQL.
    if rule_violations("select * from 房间表 where 房号<>'top 1' and 层名<>'isnull('"):
        wrong.append("rules fire on text inside a literal")
    for dialect in DIALECTS:
        for broken in ("select from where", "select * from 房间表 where 房号=", "update 房间表 set",
                       "select 1; select 2"):
            if parse_error(sqlglot, broken, dialect) is None:
                wrong.append("%s accepts: %s" % (dialect, broken))
        if parse_error(sqlglot, "select count(*) from 房间表 where 幢编号=? and 房号 not like '%x'", dialect):
            wrong.append("%s refuses a plain statement with a placeholder" % dialect)
    for line in wrong:
        print("FAIL %s" % line)
    print("%d rules and %d grammars checked; %d faults" % (len(RULES), len(DIALECTS), len(wrong)))
    return 1 if wrong else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) == 2:
        return check_catalogue(argv[1])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
