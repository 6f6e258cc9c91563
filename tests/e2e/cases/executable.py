"""The built executable: its resources (icons, manifest, version), read from the file."""

from __future__ import annotations

import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pe_resources
from harness import Checks

from .common import ROOT, case


# --- the built executable -----------------------------------------------------------------------

ICON_SIZES = [256, 128, 64, 48, 32, 16]
MANIFEST_NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
               "compat": "urn:schemas-microsoft-com:compatibility.v1"}
SUPPORTED_OS = [
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10
]


@case("executable-resources")
def executable_resources(ctx):
    """The resources as the built file carries them, read back from the file itself."""
    resources = pe_resources.read_resources(Path(ctx.programs["app"]))
    c = Checks()
    c.true("TFORM1 is byte for byte the stored definition",
           resources.get((pe_resources.RT_RCDATA, "TFORM1")) ==
           (ROOT / "resources" / "form1.form").read_bytes())
    images = pe_resources.icon_group(resources, "MAINICON")
    c.equal("MAINICON's sizes", [(i["width"], i["height"]) for i in images],
            [(n, n) for n in ICON_SIZES])
    c.equal("MAINICON's bits per pixel, as listed and in each image",
            [(i["bits"], i["image_bits"]) for i in images], [(32, 32)] * len(ICON_SIZES))
    c.equal("no version resource",
            [name for kind, name in resources if kind == pe_resources.RT_VERSION], [])
    manifests = [name for kind, name in resources if kind == pe_resources.RT_MANIFEST]
    c.equal("one application manifest, number 1", manifests, [1])
    if manifests == [1]:
        check_manifest(c, resources[(pe_resources.RT_MANIFEST, 1)])
    c.raise_if_failed()


def check_manifest(c: Checks, data: bytes) -> None:
    root = ElementTree.fromstring(data.decode("utf-8"))
    identity = root.find("v1:assemblyIdentity", MANIFEST_NS)
    c.equal("the manifest's identity", dict(identity.attrib) if identity is not None else None,
            {"type": "win32", "name": "CompanyName.ProductName.YourApp", "version": "1.0.0.0",
             "processorArchitecture": "*"})
    c.equal("its description", root.findtext("v1:description", None, MANIFEST_NS),
            "Your application description here.")
    dependency = root.find("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", MANIFEST_NS)
    c.equal("the common controls of version 6",
            (dependency.get("name"), dependency.get("version")) if dependency is not None else None,
            ("Microsoft.Windows.Common-Controls", "6.0.0.0"))
    level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/"
                      "v3:requestedExecutionLevel", MANIFEST_NS)
    c.equal("the execution level", dict(level.attrib) if level is not None else None,
            {"level": "asInvoker", "uiAccess": "false"})
    c.equal("the systems it supports",
            [os.get("Id") for os in root.findall("compat:compatibility/compat:application/"
                                                 "compat:supportedOS", MANIFEST_NS)],
            SUPPORTED_OS)
