# Reads the layer's headers and writes one probe entry (see header_probe.cpp)
# for every name they declare: object-like macros, typedefs, structures and
# their fields, functions, and the methods of the interface classes.
function trim(s) {
  gsub(/^[ \t]+|[ \t]+$/, "", s)
  return s
}
# The declared name in "TYPE *name[4]" or "TYPE name".
function declared(s) {
  s = trim(s)
  sub(/\[.*\]$/, "", s)
  sub(/.*[ *]/, "", s)
  return s
}
function statement(s,    name, names, n, i) {
  s = trim(s)
  if (s ~ /^typedef struct [A-Za-z_0-9]+ [^{]*;$/) {
    # A structure declared elsewhere: only its name and pointer names.
    sub(/^typedef struct [A-Za-z_0-9]+ /, "", s)
    sub(/;$/, "", s)
    n = split(s, names, ",")
    for (i = 1; i <= n; ++i)
      print (index(names[i], "*") ? "TYPE(" : "OPAQUE_TYPE(") declared(names[i]) ")"
    return
  }
  if (s ~ /^typedef .*\(CALLBACK\* *[A-Za-z_0-9]+\)/) {
    name = s
    sub(/.*\(CALLBACK\* */, "", name)
    sub(/\).*/, "", name)
    print "TYPE(" name ")"
    return
  }
  if (s ~ /^typedef /) {
    sub(/;$/, "", s)
    sub(/^typedef /, "", s)
    n = split(s, names, ",")
    print "TYPE(" declared(names[1]) ")"
    for (i = 2; i <= n; ++i)
      print "TYPE(" declared(names[i]) ")"
    return
  }
  if (s ~ /^struct [A-Za-z_0-9]+;$/)
    return
  if (s ~ /\(/ && s ~ /\);$/) {
    name = s
    sub(/\(.*/, "", name)
    name = declared(name)
    if (cls != "") {
      if (name != cls && name !~ /^~/)
        print "METHOD(" cls ", " name ")"
    } else {
      print "FUNCTION(" name ")"
    }
  }
}

FNR == 1 { pending = ""; cls = ""; in_struct = 0; continued = 0 }
# The rest of a macro continued over lines.
continued { continued = /\\$/; next }
/^#/ { continued = /\\$/ }
{ sub(/\/\/.*/, "") }

/^#define [A-Za-z_0-9]+\(/ {
  name = $2
  sub(/\(.*/, "", name)
  function_macro[name] = 1
  next
}
/^#define [A-Za-z_0-9]+ / {
  value = $3
  if ($2 !~ /^WB_/ && !(value in function_macro))
    print "CONSTANT(" $2 ")"
  next
}
/^#/ { next }

# Handles: one opaque record type each.
/^WB_DECLARE_HANDLE\(/ {
  name = $0
  sub(/^WB_DECLARE_HANDLE\(/, "", name)
  sub(/\).*/, "", name)
  print "TYPE(" name ")"
  next
}

# A structure's body: its fields, then its names after the closing brace.
in_struct && /^}/ {
  line = $0
  sub(/^} */, "", line)
  sub(/;.*/, "", line)
  n = split(line, names, ",")
  struct_name = declared(names[1])
  print "TYPE(" struct_name ")"
  for (i = 1; i <= fields; ++i)
    print "FIELD(" struct_name ", " field[i] ")"
  for (i = 2; i <= n; ++i)
    print "TYPE(" declared(names[i]) ")"
  in_struct = 0
  next
}
# A nested union with a name of its own is one field; the members of an
# unnamed one are the structure's own fields.
in_struct && /^[ \t]*union *\{/ { union_start = fields; next }
in_struct && union_start >= 0 && /^[ \t]*} *[A-Za-z_0-9]+;/ {
  line = $0
  sub(/^[ \t]*} */, "", line)
  sub(/;.*/, "", line)
  fields = union_start
  field[++fields] = line
  union_start = -1
  next
}
in_struct {
  if ($0 ~ /^[ \t]*};/)
    union_start = -1
  if ($0 ~ /;/ && $0 !~ /^[ \t]*};/) {
    line = $0
    sub(/;.*/, "", line)
    field[++fields] = declared(line)
  }
  next
}
/^typedef struct [A-Za-z_0-9]+ \{/ { in_struct = 1; fields = 0; union_start = -1; next }

# An interface class: its methods.
/^struct [A-Za-z_0-9]+ \{/ { cls = $2; next }
cls != "" && /^};/ { cls = ""; pending = ""; next }

{
  text = trim($0)
  if (text == "" || text ~ /^(protected|public|private):$/)
    next
  pending = pending == "" ? text : pending " " text
  if (pending ~ /;$/) {
    statement(pending)
    pending = ""
  }
}
