# Two Syncthing instances on the loopback interface only, each with its own home and its own copy
# of one shared folder; discovery, relays and NAT traversal are off, each knows the other's
# address. `st_start <work folder>` sets st_folder_a/b (the two copies), st_id_a/b (the device
# ids) and st_pid_a/b; `st_api <a|b> <method> <path>` calls one's REST API; `st_stop` ends both.
free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
# Rewrites a generated config.xml: addresses on 127.0.0.1, the peer, and the folder shared with it,
# rescanned every 2 s besides the file system watcher.
st_configure() { # home gui_port listen_port peer_id peer_listen_port folder api_key own_id
    python3 - "$@" <<'PY'
import sys, xml.etree.ElementTree as ET
home, gui, listen, peer_id, peer_listen, folder, key, own_id = sys.argv[1:9]
path = home + "/config.xml"
tree = ET.parse(path); root = tree.getroot()
for f in root.findall("folder"): root.remove(f)
opts = root.find("options")
def setopt(name, value):
    for e in opts.findall(name): opts.remove(e)
    ET.SubElement(opts, name).text = value
setopt("listenAddress", "tcp://127.0.0.1:" + listen)
for name in ("globalAnnounceEnabled", "localAnnounceEnabled", "relaysEnabled", "natEnabled",
             "startBrowser", "crashReportingEnabled", "announceLANAddresses"):
    setopt(name, "false")
setopt("urAccepted", "-1"); setopt("autoUpgradeIntervalH", "0"); setopt("reconnectionIntervalS", "1")
g = root.find("gui"); g.set("tls", "false")
for e in list(g):
    if e.tag in ("address", "apikey"): g.remove(e)
ET.SubElement(g, "address").text = "127.0.0.1:" + gui
ET.SubElement(g, "apikey").text = key
peer = ET.SubElement(root, "device", id=peer_id, name="peer", compression="metadata", introducer="false")
ET.SubElement(peer, "address").text = "tcp://127.0.0.1:" + peer_listen
fo = ET.Element("folder", id="tamsel-sync", label="sync", path=folder, type="sendreceive",
                rescanIntervalS="2", fsWatcherEnabled="true", fsWatcherDelayS="1")
ET.SubElement(fo, "device", id=own_id); ET.SubElement(fo, "device", id=peer_id)
root.insert(0, fo)
tree.write(path)
PY
}
st_start() {
    local work=$1 side
    st_key=tamsel-sync-test-key
    for side in a b; do
        mkdir -p "$work/engine-$side" "$work/folder-$side/.stfolder"
        syncthing generate --home="$work/engine-$side" --no-default-folder --skip-port-probing >/dev/null 2>&1
        eval "st_id_$side=\$(syncthing serve --home=\"\$work/engine-$side\" --device-id)"
        eval "st_gui_$side=\$(free_port) st_listen_$side=\$(free_port)"
    done
    st_folder_a=$work/folder-a st_folder_b=$work/folder-b
    st_configure "$work/engine-a" "$st_gui_a" "$st_listen_a" "$st_id_b" "$st_listen_b" "$st_folder_a" "$st_key" "$st_id_a"
    st_configure "$work/engine-b" "$st_gui_b" "$st_listen_b" "$st_id_a" "$st_listen_a" "$st_folder_b" "$st_key" "$st_id_b"
    for side in a b; do
        STNODEFAULTFOLDER=1 STNOUPGRADE=1 syncthing serve --home="$work/engine-$side" --no-browser --no-restart \
            --logfile="$work/engine-$side.log" >/dev/null 2>&1 &
        eval "st_pid_$side=\$!"
    done
}
st_api() { # side method path
    local port; eval "port=\$st_gui_$1"
    curl -fsS -X "$2" -H "X-API-Key: $st_key" "http://127.0.0.1:$port$3"
}
# Waits up to the given seconds until the two engines are connected to each other.
st_wait_connected() {
    for _ in $(seq $(($1 * 2))); do
        st_api a GET /rest/system/connections 2>/dev/null |
            python3 -c 'import json, sys
sys.exit(0 if any(c.get("connected") for c in json.load(sys.stdin)["connections"].values()) else 1)' &&
            return 0
        sleep 0.5
    done
    return 1
}

# Takes the link between the two down, or brings it back.
st_link() { # down|up
    local action=pause
    [ "$1" = up ] && action=resume
    st_api a POST "/rest/system/$action?device=$st_id_b" >/dev/null
    st_api b POST "/rest/system/$action?device=$st_id_a" >/dev/null
}

st_stop() {
    local pid
    for pid in ${st_pid_a:-} ${st_pid_b:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
