# Shell helpers shared by the scripts in this folder; `source` it. Messages begin
# with the name of the script that sourced it.

# Runs a long, chatty step with its output appended to the file $log; if the step
# fails, shows the log's end and ends the script.
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "$(basename "$0" .sh): failed: $* (whole output in $log)" >&2
    exit 1
  fi
}

# Whether the Debian package $1 is installed. Further arguments name a command
# to ask through, such as one that runs dpkg-query in another root.
installed() {
  local package=$1
  shift
  "$@" dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'
}
