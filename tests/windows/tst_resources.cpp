// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Windows executable carries for the system: the icon, the manifest
// and the version information, read back from the built program with the
// system's own resource functions.

#include <QtTest>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

namespace {

const wchar_t *Programa() {
    static const QString caminho = QDir::toNativeSeparators(QStringLiteral(PROGRAM));
    return reinterpret_cast<const wchar_t *>(caminho.utf16());
}

#pragma pack(push, 2)
struct EntradaDoGrupo { // GRPICONDIRENTRY
    BYTE largura, altura, cores, reservado;
    WORD planos, bitsPorPixel;
    DWORD bytes;
    WORD id;
};
struct GrupoDeIcones { // GRPICONDIR
    WORD reservado, tipo, quantos;
    EntradaDoGrupo entradas[1];
};
#pragma pack(pop)

QByteArray recurso(HMODULE m, const wchar_t *nome, const wchar_t *tipo) {
    HRSRC r = FindResourceW(m, nome, tipo);
    if (!r)
        return {};
    HGLOBAL g = LoadResource(m, r);
    return QByteArray(static_cast<const char *>(LockResource(g)), qsizetype(SizeofResource(m, r)));
}

QString textoDaVersao(const std::vector<char> &info, const QString &campo) {
    void *valor = nullptr;
    UINT tamanho = 0;
    const QString caminho = QStringLiteral("\\StringFileInfo\\081604E4\\") + campo;
    if (!VerQueryValueW(info.data(), reinterpret_cast<const wchar_t *>(caminho.utf16()), &valor,
                        &tamanho))
        return QStringLiteral("(missing)");
    return QString::fromWCharArray(static_cast<const wchar_t *>(valor));
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

    HMODULE programa_ = nullptr;

private Q_SLOTS:
    void initTestCase() {
        programa_ = LoadLibraryExW(Programa(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY2(programa_, qPrintable(QStringLiteral("cannot open %1").arg(PROGRAM)));
    }
    void cleanupTestCase() { FreeLibrary(programa_); }

    void theIconHasSixSizesInFullColour() {
        const QByteArray grupo = recurso(programa_, L"MAINICON", RT_GROUP_ICON);
        QVERIFY(grupo.size() >= int(sizeof(GrupoDeIcones)));
        const auto *g = reinterpret_cast<const GrupoDeIcones *>(grupo.constData());
        QList<int> lados;
        for (int i = 0; i < g->quantos; ++i) {
            const EntradaDoGrupo &e = g->entradas[i];
            lados << (e.largura ? e.largura : 256);
            QCOMPARE(e.bitsPorPixel, WORD(32));
            // Each image is there, as a bitmap (not PNG-compressed).
            const QByteArray imagem = recurso(programa_, MAKEINTRESOURCEW(e.id), RT_ICON);
            QCOMPARE(qsizetype(e.bytes), imagem.size());
            QVERIFY(!imagem.startsWith("\x89PNG"));
        }
        std::sort(lados.begin(), lados.end());
        QCOMPARE(lados, (QList<int>{16, 32, 48, 64, 128, 256}));
    }

    void theManifestAsksForThemedControlsAsTheInvoker() {
        const QByteArray manifesto = recurso(programa_, MAKEINTRESOURCEW(1), RT_MANIFEST);
        QVERIFY(
            manifesto.contains("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
        QVERIFY(manifesto.contains("level=\"asInvoker\" uiAccess=\"false\""));
        QVERIFY(!manifesto.contains("dpiAware"));
        QVERIFY(!manifesto.contains("supportedOS"));
    }

    void theVersionIsThePrograms() {
        DWORD nada = 0;
        const DWORD tamanho = GetFileVersionInfoSizeW(Programa(), &nada);
        QVERIFY(tamanho > 0);
        std::vector<char> info(tamanho);
        QVERIFY(GetFileVersionInfoW(Programa(), 0, tamanho, info.data()));

        VS_FIXEDFILEINFO *fixa = nullptr;
        UINT n = 0;
        QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixa), &n));
        const QString versao = QStringLiteral("%1.%2.%3.%4")
                                   .arg(HIWORD(fixa->dwFileVersionMS))
                                   .arg(LOWORD(fixa->dwFileVersionMS))
                                   .arg(HIWORD(fixa->dwFileVersionLS))
                                   .arg(LOWORD(fixa->dwFileVersionLS));
        const QString esperada = QStringLiteral(VERSION ".0");
        QCOMPARE(versao, esperada);
        QCOMPARE(fixa->dwProductVersionMS, fixa->dwFileVersionMS);
        QCOMPARE(fixa->dwProductVersionLS, fixa->dwFileVersionLS);

        WORD *traducao = nullptr;
        QVERIFY(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void **>(&traducao), &n));
        QCOMPARE(traducao[0], WORD(0x0816)); // Portuguese (Portugal)
        QCOMPARE(traducao[1], WORD(1252));
        QCOMPARE(textoDaVersao(info, QStringLiteral("ProductName")),
                 QStringLiteral("Morvik Vexilaris 2"));
        QCOMPARE(textoDaVersao(info, QStringLiteral("FileDescription")),
                 QStringLiteral("Morvik Vexilaris 2"));
        QCOMPARE(textoDaVersao(info, QStringLiteral("FileVersion")), esperada);
        QCOMPARE(textoDaVersao(info, QStringLiteral("ProductVersion")), esperada);
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
