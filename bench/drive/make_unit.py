#!/usr/bin/env python3
"""make_unit.py FOLDER [FILES TRACK_POINTS WAYPOINTS]: writes the tree of a unit that is a drive
into FOLDER: Garmin/GarminDevice.xml declaring Garmin/GPX (read by the unit), Garmin/GPX/Current
and Garmin/GPX/Archive, and FILES GPX files among them that hold TRACK_POINTS track points and
WAYPOINTS waypoints in all (by default 200, 200,000 and 2,000), spread evenly. Prints the paths
of the GPX files, one a line, in the order a download reads them."""
import os
import sys

DEVICE = """<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Device xmlns="http://www.garmin.com/xmlschemas/GarminDevice/v2">
  <Model><PartNumber>006-B0000-00</PartNumber><SoftwareVersion>420</SoftwareVersion>
    <Description>Bench Unit</Description></Model>
  <Id>3000000009</Id>
  <MassStorageMode>
    <DataType><Name>GPSData</Name>
{files}
    </DataType>
  </MassStorageMode>
</Device>
"""
LOCATION = """      <File><Location><Path>{path}</Path><FileExtension>GPX</FileExtension></Location>
        <TransferDirection>{direction}</TransferDirection></File>"""


def gpx_file(number, waypoints, points):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n'
           '<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="Bench Unit">\n']
    for w in range(waypoints):
        lat = 47.0 + (number * waypoints + w) * 0.0001
        out.append(f'<wpt lat="{lat:.6f}" lon="11.000000"><ele>{600 + w}.0</ele>'
                   f'<time>2024-03-12T09:{w % 60:02d}:00Z</time><name>W{number:03d}-{w:03d}</name></wpt>\n')
    out.append(f'<trk><name>Track {number}</name><trkseg>\n')
    for p in range(points):
        lat = 47.0 + p * 0.00001
        lon = 11.0 + number * 0.001
        out.append(f'<trkpt lat="{lat:.6f}" lon="{lon:.6f}"><ele>{700 + p % 300}.0</ele>'
                   f'<time>2024-03-12T{p // 3600 % 24:02d}:{p // 60 % 60:02d}:{p % 60:02d}Z</time></trkpt>\n')
    out.append('</trkseg></trk>\n</gpx>\n')
    return ''.join(out)


def main():
    if len(sys.argv) not in (2, 5):
        sys.exit(__doc__)
    root = sys.argv[1]
    files, points, waypoints = (int(a) for a in sys.argv[2:5]) if len(sys.argv) == 5 else (200, 200_000, 2_000)
    gpx = os.path.join(root, 'Garmin', 'GPX')
    for folder in ('Current', 'Archive'):
        os.makedirs(os.path.join(gpx, folder), exist_ok=True)
    locations = [('Garmin/GPX', 'InputToUnit'), ('Garmin/GPX/Current', 'OutputFromUnit'),
                 ('Garmin/GPX/Archive', 'OutputFromUnit')]
    with open(os.path.join(root, 'Garmin', 'GarminDevice.xml'), 'w') as out:
        out.write(DEVICE.format(files='\n'.join(LOCATION.format(path=p, direction=d) for p, d in locations)))
    paths = []
    for n in range(files):
        name = 'Current/Current.gpx' if n == 0 else f'Archive/{n:04d}.gpx' if n % 2 else f'Track_{n:04d}.gpx'
        path = os.path.join(gpx, name)
        with open(path, 'w') as out:
            out.write(gpx_file(n, waypoints // files, points // files))
        paths.append(path)
    for path in sorted(paths, key=lambda p: os.path.relpath(p, root).encode()):
        print(path)


if __name__ == '__main__':
    main()
