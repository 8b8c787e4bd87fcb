# make_zip.py ARCHIVE ENTRY SOURCE [--symlink | --zeros]
# One entry: the bytes of the file SOURCE; with --symlink a link to SOURCE;
# with --zeros SOURCE zero bytes.
import sys
import zipfile

archive, entry, source = sys.argv[1:4]
mode = sys.argv[4] if len(sys.argv) > 4 else ""
info = zipfile.ZipInfo(entry, date_time=(2026, 1, 2, 12, 0, 0))
info.compress_type = zipfile.ZIP_DEFLATED
with zipfile.ZipFile(archive, "w") as out:
    if mode == "--symlink":
        info.create_system = 3
        info.external_attr = 0o120777 << 16
        out.writestr(info, source)
    elif mode == "--zeros":
        out.writestr(info, bytes(int(source)))
    else:
        with open(source, "rb") as data:
            out.writestr(info, data.read())
