"""Compiles the Windows resource script with MinGW's windres, as the Windows
build would, and reads the compiled resources back: the icon in six sizes of
32-bit colour, the version record and the common-controls manifest.
"""

import os
import re
import subprocess
import tempfile
import unittest

WINDOWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows")
WINDRES = "x86_64-w64-mingw32-windres"


class WindowsResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as work:
            compiled = os.path.join(work, "corvantis.res.o")
            subprocess.run([WINDRES, "--preprocessor=cpp", "-O", "coff", "-i", "corvantis.rc",
                            "-o", compiled], cwd=WINDOWS, check=True, timeout=60)
            cls.resources = subprocess.run(
                [WINDRES, "-J", "coff", "-O", "rc", "-i", compiled], capture_output=True,
                text=True, check=True, timeout=60).stdout

    def test_icon_group_holds_six_sizes_in_32_bit_colour(self):
        group = re.search(r"1 14 /\* RT_GROUP_ICON \*/\s*BEGIN(.*?)END", self.resources, re.S)
        self.assertIsNotNone(group, "no icon group")
        # Each element: "width height colors pad", planes, bits, ...; 0 stands for 256.
        elements = re.findall(r'"\\(\d{3})\\(\d{3})\\000\\000", 1, (\d+),', group.group(1))
        sizes = [(int(w, 8) or 256, int(h, 8) or 256, int(bits)) for w, h, bits in elements]
        self.assertEqual(sizes, [(s, s, 32) for s in (16, 24, 32, 48, 64, 256)])

    def test_version_record_names_the_product_and_its_maker(self):
        self.assertRegex(self.resources, r"FILEVERSION 1, 1, 0, 0\s+PRODUCTVERSION 1, 1, 0, 0")
        for name, value in [("ProductName", "Corvantis"), ("FileDescription", "Corvantis"),
                            ("CompanyName", "corvantis"), ("FileVersion", "1.1.0"),
                            ("ProductVersion", "1.1.0")]:
            self.assertIn(f'VALUE "{name}", "{value}"', self.resources)

    def test_manifest_asks_for_common_controls_6(self):
        manifest = re.search(r"1 24 /\* RT_MANIFEST \*/\s*BEGIN(.*?)\nEND", self.resources, re.S)
        self.assertIsNotNone(manifest, "no application manifest")
        self.assertRegex(manifest.group(1).replace('""', '"'),
                         r'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"')


if __name__ == "__main__":
    unittest.main()
