# Sourced by the scripts that run Windows programs on a virtual display of
# their own, never the machine's.
# start_virtual_display WIDTHxHEIGHT starts Xvfb on a free display (Xvfb
# writes the number it took) and sets virtual_display to that number and
# virtual_display_pid to Xvfb's process; it fails when Xvfb did not start.
start_virtual_display() {
    local numbers
    numbers=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
    virtual_display_pid=$!
    virtual_display=""
    for _ in $(seq 60); do
        virtual_display=$(head -n 1 "$numbers")
        [ -n "$virtual_display" ] && break
        sleep 0.5
    done
    rm -f "$numbers"
    [ -n "$virtual_display" ]
}
