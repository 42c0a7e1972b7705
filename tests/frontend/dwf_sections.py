# Lists the sections of a DWF 6 or DWFx package as Python's own zip and XML readers find them:
# "SECTION title" per section of the manifest, in its order, and "MISSING name" for each
# resource the manifest names that the package does not hold; then "TIMES" and the distinct
# times of the archive's entries.
# Usage: dwf_sections.py PACKAGE
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

with zipfile.ZipFile(sys.argv[1]) as package:
    names = set(package.namelist())
    # A DWF 6 package holds its manifest at the top, a DWFx package below "dwf/".
    folder = "" if "manifest.xml" in names else "dwf/"
    manifest = ElementTree.fromstring(package.read(folder + "manifest.xml"))
    for section in manifest.iter("{DWF-Manifest:6.0}Section"):
        print("SECTION", section.get("title"))
        for resource in section.iter("{DWF-Manifest:6.0}Resource"):
            # A name from "/" is one of the package's root (DWFx), else one beside the manifest.
            href = resource.get("href")
            if (href[1:] if href.startswith("/") else folder + href) not in names:
                print("MISSING", resource.get("href"))
    print("TIMES", " ".join(sorted({"%04d-%02d-%02d %02d:%02d:%02d" % entry.date_time
                                    for entry in package.infolist()})))
