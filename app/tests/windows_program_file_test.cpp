// SPDX-License-Identifier: MIT
// Reads unmei.exe back through the Windows API, as Explorer's properties page and the shell
// read it: a GUI program, the version block in Japanese with "1.00" and the copyright, the icon
// in every size the shell asks for, and the application manifest as Windows applies it.
// Usage: windows_program_file_test PATH_TO_UNMEI_EXE [GoogleTest options]
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the built program file in three ways without starting it: its raw header bytes, its
// version block through the version functions, and its resources through a module loaded as data.
// The tests share this path, which main must set before it runs them. VersionBlock and
// VersionString serve the version tests, while the ProgramResources fixture opens and closes the
// module around each test that looks up resources.
std::wstring g_program;

// Works out as (1 << 10) | 0x11 = 0x0411, the same language number that the version block's
// translation entry must hold.
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Converts UTF-8 in two calls, the first to measure and the second to fill. A length of -1 makes
// Windows count the terminating null too, so "1.00" measures 5 and is cut back to 4.
std::wstring Widen(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

// Returns an empty vector when the file has no version resource or it cannot be read, so callers
// must check for that before querying the block. With a size of 0 the second call is skipped.
std::vector<BYTE> VersionBlock() {
    const DWORD size = GetFileVersionInfoSizeW(g_program.c_str(), nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || GetFileVersionInfoW(g_program.c_str(), 0, size, block.data()) == 0) {
        block.clear();
    }
    return block;
}

// Looks a text up under the language and code page that the path spells in hexadecimal: 0411 and
// 04B0, which is 1200 in decimal. A missing or empty entry gives "<missing>", which then shows up
// in the failed comparison.
std::wstring VersionString(std::vector<BYTE>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (VerQueryValueW(block.data(), path.c_str(), &value, &length) == 0 || length == 0) {
        return L"<missing>";
    }
    // Copies the text out of the block, which value points into. The length counts characters with
    // the terminating null, so "1.00" comes as 5 and 4 are kept.
    return {static_cast<const wchar_t*>(value), length - 1};
}

// One entry of an RT_GROUP_ICON resource as the resource compiler writes it (packed, 14 bytes).
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    // Names the RT_ICON resource that holds the picture itself; the group holds just the
    // descriptions.
    WORD id;
};
#pragma pack(pop)
// Without the packing, the DWORD's alignment would round the size up to 16, and every entry after
// the first would be read from the wrong offset.
static_assert(sizeof(GroupIconEntry) == 14);

// Loads the program as data, so none of its code runs. A failed assertion in SetUp skips the test
// body but not TearDown, hence the null check there. Pointers from LockResource lead into this
// module and must not be used after it is freed.
class ProgramResources : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(g_program.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot open the program file, error " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    HMODULE module_ = nullptr;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    // The callback's data comes as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    // TRUE continues the enumeration. Stopping at the first language would hide a second one from
    // the test.
    return TRUE;
}

}  // namespace

TEST(ProgramFile, IsAGuiProgramFor64BitWindows) {
    // Binary mode keeps the bytes as they are; text mode would translate line ends and shift the
    // header offsets.
    std::ifstream file(g_program.c_str(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    const auto offset = static_cast<std::size_t>(dos.e_lfanew);
    // The NT headers lie where the DOS header says, so the file must reach past them before they
    // are copied.
    ASSERT_LE(offset + sizeof(IMAGE_NT_HEADERS64), bytes.size());
    IMAGE_NT_HEADERS64 nt;
    std::memcpy(&nt, bytes.data() + offset, sizeof nt);
    EXPECT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI)
        << "a console program would open a console window next to the form";
}

TEST(ProgramFile, VersionNumbersAreTheProjectVersion) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty()) << "no version resource, error " << GetLastError();
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
    // MAKELONG takes the low word first, so this is 0x00010000: major 1, minor 0. With the LS half
    // at 0 the full number is 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0U);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0U);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ProgramFile, VersionTextsAreJapaneseAndSayOnePointZeroZero) {
    std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // One language and code page pair takes two WORDs, 4 bytes; a second translation would make it
    // 8.
    ASSERT_EQ(length, 4U);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 1200);

    const std::wstring name = Widen("運命定理");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"1.00");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"1.00");
    EXPECT_EQ(VersionString(block, L"FileDescription"), name);
    EXPECT_EQ(VersionString(block, L"ProductName"), name);
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"unmei.exe");
    const std::wstring copyright = VersionString(block, L"LegalCopyright");
    // rfind with position 0 matches at the start alone, so the text must begin with the sign and
    // "20", while the rest of the year stays free.
    EXPECT_EQ(copyright.rfind(Widen("© 20"), 0), 0U) << "LegalCopyright is missing or has no year";
}

TEST_F(ProgramResources, AreFiledUnderJapaneseOnly) {
    for (const LPCWSTR type : {RT_VERSION, RT_GROUP_ICON, RT_MANIFEST}) {
        std::vector<WORD> languages;
        EnumResourceLanguagesW(module_, type, MAKEINTRESOURCEW(1), CollectLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
        // Compares the whole list, so a missing resource (empty list) fails just as an extra
        // language does. The type is an integer carried in a pointer and is printed as a number,
        // since it does not point to text.
        EXPECT_EQ(languages, std::vector<WORD>{kJapanese})
            << "resource type " << reinterpret_cast<std::uintptr_t>(type);
    }
}

// 32-bit pictures in every size the shell uses at 100 % to 200 % (256 px stored as a PNG, as
// Windows stores it), then the classic 2- and 16-colour ones; each one Windows can draw.
TEST_F(ProgramResources, IconGroupHoldsEverySizeInFullColour) {
    HRSRC group = FindResourceExW(module_, RT_GROUP_ICON, MAKEINTRESOURCEW(1), kJapanese);
    ASSERT_NE(group, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, group)));
    ASSERT_NE(data, nullptr);
    struct Expected {
        int size;
        int colours;
        WORD bitCount;
        bool png;
    };
    // The order counts: entry i of the group is compared with row i here. A colour count of 0 goes
    // with the 32-bit pictures, whose colours do not fit the one-byte field.
    const Expected expected[] = {{256, 0, 32, true}, {64, 0, 32, false}, {48, 0, 32, false},
                                 {40, 0, 32, false}, {32, 0, 32, false}, {24, 0, 32, false},
                                 {20, 0, 32, false}, {16, 0, 32, false}, {32, 2, 1, false},
                                 {32, 16, 4, false}, {16, 16, 4, false}};
    constexpr std::size_t kCount = std::size(expected);
    WORD header[3];
    std::memcpy(header, data, sizeof header);
    EXPECT_EQ(header[1], 1) << "type 1 is an icon";
    ASSERT_EQ(header[2], kCount) << "icons in the group";
    // The 11 entries follow a 6-byte header, so at least 6 + 11 * 14 = 160 bytes are needed. This
    // keeps the copies in the loop inside the resource.
    ASSERT_GE(SizeofResource(module_, group), sizeof header + kCount * sizeof(GroupIconEntry));

    for (std::size_t i = 0; i < kCount; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, data + sizeof header + i * sizeof entry, sizeof entry);
        SCOPED_TRACE(testing::Message() << "icon " << i << ", " << expected[i].size << " px, "
                                        << expected[i].bitCount << " bits");
        EXPECT_EQ(entry.width, expected[i].size % 256) << "0 stands for 256";
        EXPECT_EQ(entry.height, expected[i].size % 256);
        EXPECT_EQ(entry.colourCount, expected[i].colours);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, expected[i].bitCount);

        HRSRC image = FindResourceExW(module_, RT_ICON, MAKEINTRESOURCEW(entry.id), kJapanese);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(SizeofResource(module_, image), entry.bytesInResource);
        auto* bits = static_cast<BYTE*>(LockResource(LoadResource(module_, image)));
        // The size is tested first so that memcmp cannot read past a tiny resource. The escape
        // \x89 ends before the P, which is no hexadecimal digit.
        const bool png = entry.bytesInResource > 8 && std::memcmp(bits, "\x89PNG", 4) == 0;
        EXPECT_EQ(png, expected[i].png);
        HICON icon = CreateIconFromResourceEx(bits, entry.bytesInResource, TRUE, 0x00030000,
                                              expected[i].size, expected[i].size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << "Windows cannot draw the icon";
        ICONINFO info{};
        BITMAP bitmap{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        // A black-and-white icon has no colour bitmap, so its mask is measured. That mask is twice
        // the icon's height but has its true width, so the width check holds in both cases.
        GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, expected[i].size) << "the picture Windows made of it";
        // GetIconInfo hands out copies of the bitmaps, which DestroyIcon does not free.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The manifest is the first thing Windows reads of the program: a malformed one stops it from
// starting at all. Windows' own parser (CreateActCtx) must accept it, and it carries each setting.
TEST_F(ProgramResources, ManifestIsAcceptedAndCarriesItsSettings) {
    ACTCTXW context{};
    context.cbSize = sizeof context;
    // Makes Windows take the manifest from the resource named below inside lpSource, instead of
    // reading lpSource as a manifest file.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = g_program.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE activation = CreateActCtxW(&context);
    ASSERT_NE(activation, INVALID_HANDLE_VALUE)
        << "Windows rejects the manifest, error " << GetLastError();
    // Creating the context already parses the manifest; it is never activated, so it can be
    // released at once.
    ReleaseActCtx(activation);

    HRSRC resource = FindResourceExW(module_, RT_MANIFEST, MAKEINTRESOURCEW(1), kJapanese);
    ASSERT_NE(resource, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
    // The resource has no terminating null to rely on, so its size sets the length.
    const std::string manifest(text, SizeofResource(module_, resource));
    // These are matched as exact text, so other spacing or attribute order fails even where the
    // XML means the same. The leading ">" and the closing tag pin a whole value while leaving the
    // element's attributes free.
    for (const char* setting : {
             R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
             ">PerMonitorV2</dpiAwareness>",
             ">true/pm</dpiAware>",
             ">UTF-8</activeCodePage>",
             R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
             R"(<requestedExecutionLevel level="asInvoker")",
         }) {
        EXPECT_NE(manifest.find(setting), std::string::npos) << "the manifest lacks " << setting;
    }
}

int main(int argc, char** argv) {
    // Must come before the argument count: GoogleTest removes its own options, so a path with one
    // --gtest_filter goes from argc 3 to the 2 expected below.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: windows_program_file_test PATH_TO_UNMEI_EXE\n", stderr);
        return 2;
    }
    g_program = Widen(argv[1]);
    return RUN_ALL_TESTS();
}
