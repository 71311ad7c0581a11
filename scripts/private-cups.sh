#!/usr/bin/env bash
# A CUPS scheduler of its own in a folder, for the end-to-end printing tests:
# its own socket, spool and configuration; the machine's printing untouched.
#   private-cups.sh start DIR   starts it afresh with queues that keep every job:
#     Etiquetas_Raw   a raw queue
#     Etiquetas_203   a 203 dpi label printer that takes the PDF as it comes
#     Etiquetas_Multi_203, Etiquetas_Multi_300
#                     label printers whose driver offers 203, 300 and 600 dpi,
#                     203 or 300 the default
#     Etiquetas_Chosen_300
#                     the 203-default driver with 300 dpi chosen for the queue
#     Etiquetas_Zebra_203, Etiquetas_Zebra_300
#                     CUPS's own "Zebra ZPL Label Printer" driver, as a thermal
#                     printer is installed: the job rasterised and sent as ZPL,
#                     kept in DIR/zpl/QUEUE.zpl (the last job of the queue)
#     Etiquetas_Paused
#                     a raw queue that is stopped: it takes jobs, which wait
#   private-cups.sh stop DIR
#   private-cups.sh halt DIR    stops the scheduler, its folder and queues kept
#   private-cups.sh resume DIR  starts it again on them
set -euo pipefail
action=$1
dir=$2
shift 2

halt() {
  if [[ -f "$dir/cupsd.pid" ]]; then
    local pid
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
    # Gone, its queues saved, before anyone asks it again.
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.1
    done
  fi
}

stop() {
  halt
  # A scheduler of this folder whose pid file was lost goes too.
  pkill -f -- "-c $dir/cupsd.conf" 2>/dev/null || true
  # Gone before its folder is removed or reused.
  for _ in $(seq 1 50); do
    pgrep -f -- "-c $dir/cupsd.conf" >/dev/null || return 0
    sleep 0.1
  done
  pkill -KILL -f -- "-c $dir/cupsd.conf" 2>/dev/null || true
  sleep 0.2
}

# The scheduler on DIR's configuration, once it answers.
launch() {
  setsid /usr/sbin/cupsd -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" -f \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER="$dir/cups.sock"
  # lpstat -r exits 0 either way; only its words tell that the scheduler listens.
  running() { [[ "$(lpstat -r 2>/dev/null)" == "scheduler is running" ]]; }
  for _ in $(seq 1 200); do
    running && break
    sleep 0.1
  done
  if ! running; then
    echo "The private CUPS scheduler did not start:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    exit 1
  fi
}

case "$action" in
start)
  stop
  [[ -L "$dir" ]] && rm -rf "$(readlink "$dir")"
  rm -rf "$dir"
  # The driver's filters run as user lp and open the scheduler's files by
  # their paths. When lp cannot reach DIR (a clone in a home folder of mode
  # 700), the folders live in one of their own under /tmp and DIR links there.
  root=$dir
  mkdir -p "$dir"
  if ((EUID == 0)) && ! runuser -u lp -- test -x "$dir"; then
    rmdir "$dir"
    root=$(mktemp -d /tmp/etiquetas-cups.XXXXXX)
    ln -s "$root" "$dir"
  fi
  mkdir -p "$root"/{spool,cache,state,tmp,log,zpl,serverroot/ppd}
  chmod 0755 "$root" "$root"/* 2>/dev/null || true
  chmod 1777 "$root/tmp"
  # The ZPL device writes into DIR/zpl.
  chown lp "$root/zpl" 2>/dev/null || chmod 1777 "$root/zpl"
  if ((EUID == 0)) && ! runuser -u lp -- test -r "$root/serverroot/ppd" -a -x "$root/serverroot/ppd"; then
    echo "User lp cannot reach $root: the label-printer driver's filters could not read their PPD" >&2
    exit 1
  fi
  cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$root/cups-files.conf" <<CONF
ServerRoot $root/serverroot
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF
  # A label-printer driver that takes the PDF as it comes: the resolutions it
  # offers, the default one marked.
  label_ppd() { # FILE DEFAULT_DPI DPI...
    local file=$1 default=$2
    shift 2
    {
      cat <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LABEL.PPD"
*Manufacturer: "Generic"
*Product: "(Label Printer)"
*ModelName: "Generic label printer"
*ShortNickName: "Label printer"
*NickName: "Generic label printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "8"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
PPD
      echo "*DefaultResolution: ${default}dpi"
      for dpi in "$@"; do
        echo "*Resolution ${dpi}dpi/${dpi} dpi: \"<</HWResolution[$dpi $dpi]>>setpagedevice\""
      done
      cat <<'PPD'
*CloseUI: *Resolution
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: w288h432
*PageSize w288h432/4x6in: "<</PageSize[288 432]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: w288h432
*PageRegion w288h432/4x6in: "<</PageSize[288 432]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: w288h432
*ImageableArea w288h432: "0 0 288 432"
*DefaultPaperDimension: w288h432
*PaperDimension w288h432: "288 432"
*VariablePaperSize: True
*MaxMediaWidth: "600"
*MaxMediaHeight: "3000"
*HWMargins: 0 0 0 0
*ParamCustomPageSize Width: 1 points 36 600
*ParamCustomPageSize Height: 2 points 36 3000
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice"
PPD
    } >"$file"
  }
  label_ppd "$root/label-203.ppd" 203 203
  label_ppd "$root/label-multi-203.ppd" 203 203 300 600
  label_ppd "$root/label-multi-300.ppd" 300 203 300 600
  launch
  # lpadmin warns that drivers and raw queues are deprecated; they still work.
  lpadmin -p Etiquetas_Raw -E -v file:///dev/null -m raw 2>/dev/null
  lpadmin -p Etiquetas_203 -E -v file:///dev/null -P "$dir/label-203.ppd" 2>/dev/null
  lpadmin -p Etiquetas_Multi_203 -E -v file:///dev/null -P "$dir/label-multi-203.ppd" 2>/dev/null
  lpadmin -p Etiquetas_Multi_300 -E -v file:///dev/null -P "$dir/label-multi-300.ppd" 2>/dev/null
  lpadmin -p Etiquetas_Chosen_300 -E -v file:///dev/null -P "$dir/label-multi-203.ppd" 2>/dev/null
  lpadmin -p Etiquetas_Chosen_300 -o printer-resolution-default=300dpi
  lpadmin -p Etiquetas_Zebra_203 -E -v "file://$root/zpl/Etiquetas_Zebra_203.zpl" \
    -m drv:///sample.drv/zebra.ppd -o Resolution=203dpi 2>/dev/null
  # The same driver file again: building it from the driver source takes
  # seconds, copying it none.
  lpadmin -p Etiquetas_Zebra_300 -E -v "file://$root/zpl/Etiquetas_Zebra_300.zpl" \
    -P "$dir/serverroot/ppd/Etiquetas_Zebra_203.ppd" -o Resolution=300dpi 2>/dev/null
  lpadmin -p Etiquetas_Paused -E -v file:///dev/null -m raw 2>/dev/null
  cupsdisable Etiquetas_Paused
  lpadmin -d Etiquetas_Raw
  ;;
stop)
  stop
  ;;
halt)
  halt
  ;;
resume)
  launch
  ;;
esac
