// The host's processing step: the reviewed outcomes written to the payment items and
// transfers in one transaction, each once.
#include "RetornoTestSupport.h"

#include "payments/returns/U_ProcessarRetornoBradesco.h"
#include "payments/returns/U_ProcessarRetornoItau.h"
#include "payments/returns/U_ProcessarRetornoUnibanco.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"

#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Gives one row per item, columns joined by ":" and rows by a space, sorted by item number so the
// expected strings don't depend on storage order. A NULL column shows as "-", so an item with no
// answer reads "3:-:-:-:-".
QString estado(const TestDatabase& db, const QString& tabela, const QString& itens)
{
    return db.Linhas(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO, RETORNO, SITUACAO_RETORNO, DATA_RETORNO, OCORRENCIA_RETORNO"
                                    " FROM KORVU_FIN.%1 WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (%2) ORDER BY 1")
                         .arg(tabela, itens),
                     QStringLiteral(":"))
        .join(u' ');
}

// Fields are {first, last, text} with 1-based inclusive positions. The letter opening the number
// at 120-135 picks the table: "D1" ends up in ITEM_PAGAMENTO_ELETRONICO, "T6" in
// ITEM_PAGAMENTO_TRANSFERENCIA. Codes at 279-288 are two characters each, so "AGAR" is recorded as
// "AG AR".
QString pagforDetalhe(const QString& numero, const QString& ocorrencias, const QString& dataPagamento = QStringLiteral("20261218"))
{
    return Registro(500, {{1, 1, "1"}, {18, 47, B(30, "FAVORECIDO")}, {96, 98, "237"}, {120, 135, B(16, numero)},
                          {195, 204, Z(10, 100)}, {205, 219, Z(15, 100)}, {264, 265, "01"}, {266, 273, dataPagamento},
                          {279, 288, B(10, ocorrencias)}});
}

// The trailer is built with only its record type; PagforContado then completes the counts, which
// the reader checks against the file. Adding a detail after that call would get the file refused.
QStringList pagfor(const QString& tipo, const QStringList& detalhes)
{
    return PagforContado(QStringList{CabecalhoPagfor(tipo, "1")} + detalhes
                         + QStringList{Registro(500, {{1, 1, "9"}})});
}

class ProcessamentoRetornoTest : public RetornoTest {};

TEST_F(ProcessamentoRetornoTest, AppliesEachOutcomeOnceAndSaysWhenNothingChanged)
{
    // One item for each path: D1 paid, D2 rejected with two codes, D3 with the paid code but a
    // zero date, and T6 paid in the transfers table.
    const QString arquivo = Grava(pagfor("2", {pagforDetalhe("D1", "BW"), pagforDetalhe("D2", "AGAR"), pagforDetalhe("D3", "BW", "00000000"),
                                               pagforDetalhe("T6", "BW")}));
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, arquivo));
    const TResultadoProcessamento r = form->ProcessaRetorno();
    // D1, D2 and T6 are applied; D3 has no date of payment, so it counts as without result instead
    // of being recorded as paid.
    EXPECT_EQ(r.Aplicados, 3);
    EXPECT_EQ(r.SemResultado, 1);
    EXPECT_EQ(r.Linhas, QStringList({"1\tPAGO\t18/12/2026\tBW", "2\tREJEITADO\t\tAG AR", "6\tPAGO\t18/12/2026\tBW"}));
    // A rejection closes the item with RETORNO "O" just as a payment does, but leaves DATA_RETORNO
    // null. D3 keeps every return column null, which is why a later read still finds it.
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("1, 2, 3")),
              QStringLiteral("1:O:PAGO:2026-12-18:BW 2:O:REJEITADO:-:AG AR 3:-:-:-:-"));
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_TRANSFERENCIA"), QStringLiteral("6")), QStringLiteral("6:O:PAGO:2026-12-18:BW"));

    // The same review applied again changes nothing.
    const QString depois = EstadoItens();
    // Processes the rows already in the review, without reading the file again, so the three
    // outcomes are recognised as recorded at this step and not filtered out by the reader.
    const TResultadoProcessamento outra = form->ProcessaRetorno();
    EXPECT_EQ(outra.Aplicados, 0);
    EXPECT_EQ(outra.JaAplicados, 3);
    EXPECT_EQ(EstadoItens(), depois);

    // The same file read again finds only the payment that had no outcome.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, arquivo));
    // D1, D2 and T6 drop out of the review because their outcomes are recorded; D3 stays, with an
    // empty SITUACAO.
    EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO", "SITUACAO"}), QStringList({"3|"}));
    EXPECT_EQ(form->ProcessaRetorno().Aplicados, 0);
    EXPECT_EQ(EstadoItens(), depois);
}

TEST_F(ProcessamentoRetornoTest, ASchedulingIsAnsweredLaterByThePaymentConfirmation)
{
    // The due date (94-101, the 17th) differs from the day paid (155-162, the 18th) on purpose:
    // the 2026-12-18 expected below can only come from the second field.
    auto itauA = [](const QString& numero, const QString& ocorrencias) {
        return Segmento("341", 'A', {{21, 23, "341"}, {74, 93, B(20, numero)}, {94, 101, "17122026"}, {120, 134, Z(15, 100)},
                                     {155, 162, "18122026"}, {163, 177, Z(15, 100)}, {231, 240, B(10, ocorrencias)}});
    };
    auto arquivo = [](const QStringList& detalhes) {
        return Cnab240Contado(QStringList{Cnab240("341", '0', {}), Cnab240("341", '1', {{12, 13, "01"}})} + detalhes
                              + QStringList{Cnab240("341", '5', {}), Cnab240("341", '9', {})});
    };
    // Scheduling confirmation with a rejection: processing is open; the scheduled item stays open.
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo({itauA("2031", "BD"), itauA("2032", "AG")}))));
    ASSERT_TRUE(form->b_processa->isEnabled());
    EXPECT_EQ(form->ProcessaRetorno().Aplicados, 2);
    // A scheduling writes RETORNO "A", which a later answer may replace; the rejection writes the
    // final "O" and no date.
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("2031, 2032")),
              QStringLiteral("2031:A:AGENDADO:2026-12-18:BD 2032:O:REJEITADO:-:AG"));
    // The scheduling again: already recorded.
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo({itauA("2031", "BD"), itauA("2032", "AG")}))));
    // Only the scheduled item is listed again. 2032 was answered the same way before, so the
    // reader leaves it out, and JaAplicados below is 1, not 2.
    EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}), QStringList({"2031"}));
    const TResultadoProcessamento repetido = form->ProcessaRetorno();
    EXPECT_EQ(repetido.Aplicados, 0);
    EXPECT_EQ(repetido.JaAplicados, 1);
    // Then the payment confirmation; it pays the item rejected before, which is shown, not applied.
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo({itauA("2031", "00"), itauA("2032", "00")}))));
    // 2032 comes back into the review because this answer differs from the rejection recorded for
    // it. A contradiction is shown with its reason, while a plain repeat is dropped.
    EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO", "SITUACAO"}), QStringList({"2031|OK", "2032|NÃO APLICÁVEL"}));
    const TResultadoProcessamento confirmacao = form->ProcessaRetorno();
    EXPECT_EQ(confirmacao.Aplicados, 1);
    EXPECT_EQ(confirmacao.Recusados, 1);
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("2031")), QStringLiteral("2031:O:PAGO:2026-12-18:00"));
    // The scheduling once more, after the payment: a paid item takes no scheduling; shown, refused.
    ASSERT_TRUE(Executa(ProcessarRetornoItau, Grava(arquivo({itauA("2031", "BD")}))));
    const QStringList tardio = Linhas({"NUMERO_PAGAMENTO", "SITUACAO", "MOTIVO"});
    // Must stop the test on failure, since the lines below index the first row. The message is
    // checked by its start and end because the text between them is not pinned here.
    ASSERT_EQ(tardio.size(), 1);
    EXPECT_TRUE(tardio[0].startsWith(QStringLiteral("2031|NÃO APLICÁVEL|Operação não permitida! O item 2031 do pagamento 203 ")))
        << tardio[0].toStdString();
    EXPECT_TRUE(tardio[0].endsWith(QStringLiteral(" foi pago pelo banco e não pode ser registrado como agendado: o banco já o pagou. Nada "
                                                  "foi gravado.")))
        << tardio[0].toStdString();
    EXPECT_EQ(form->ProcessaRetorno().Recusados, 1);
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("2031")), QStringLiteral("2031:O:PAGO:2026-12-18:00"));
}

TEST_F(ProcessamentoRetornoTest, RowsNotMarkedToProcessAreLeftAlone)
{
    // Unibanco marks by its status code: "22" processes, any other does not.
    auto tipo1 = [](qint64 item, const QString& status) {
        // The status date at 378-383 is the 19th and the date at 399-404 the 18th, so the recorded
        // 2026-12-19 shows which one is used. No occurrence code is filled in, hence the "-" at
        // the end of 4011's state.
        return Registro(500, {{1, 1, "1"}, {215, 217, "409"}, {273, 282, Z(10, item)}, {376, 377, status}, {378, 383, "191226"},
                              {399, 404, "181226"}, {405, 417, Z(13, 100)}, {488, 500, Z(13, 100)}});
    };
    // This layout's trailer carries no record count, so the lines are written as they are, without
    // a counting helper.
    ASSERT_TRUE(Executa(ProcessarRetornoUnibanco, Grava({Registro(500, {{1, 1, "0"}}), tipo1(4011, "22"), tipo1(4012, "30"),
                                                         Registro(500, {{1, 1, "9"}})})));
    const TResultadoProcessamento r = form->ProcessaRetorno();
    EXPECT_EQ(r.Aplicados, 1);
    EXPECT_EQ(r.SemResultado, 1);
    EXPECT_EQ(estado(db, QStringLiteral("ITEM_PAGAMENTO_ELETRONICO"), QStringLiteral("4011, 4012")),
              QStringLiteral("4011:O:PAGO:2026-12-19:- 4012:-:-:-:-"));
    // The user unticks a row in the review: it is not applied either.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = NULL, SITUACAO_RETORNO = NULL WHERE SEQUENCIAL_ITEM_PAGAMENTO = 4011"));
    // The item had to be reopened by the UPDATE above, or the reader would leave out 4011 as
    // already answered and there would be no row to untick.
    ASSERT_TRUE(Executa(ProcessarRetornoUnibanco, Grava({Registro(500, {{1, 1, "0"}}), tipo1(4011, "22"), Registro(500, {{1, 1, "9"}})})));
    // Edits the review as the grid would: position on the row, open it for editing, change
    // PROCESSAR, then Post so that ProcessaRetorno sees the new value.
    form->Q_Retorno->First();
    form->Q_Retorno->Edit();
    form->Q_Retorno->FieldByName(QStringLiteral("PROCESSAR")).SetAsInteger(0);
    form->Q_Retorno->Post();
    EXPECT_EQ(form->ProcessaRetorno().Aplicados, 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COALESCE(RETORNO, '-') FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = 4011")),
              QStringLiteral("-"));
}

TEST_F(ProcessamentoRetornoTest, AFailureWritesNothing)
{
    // One item in each table, so a failure on the transfers would show up as a half-written return
    // if D1 were kept.
    ASSERT_TRUE(Executa(ProcessarRetornoBradesco, Grava(pagfor("2", {pagforDetalhe("D1", "BW"), pagforDetalhe("T6", "BW")}))));
    const QString antes = EstadoItens();
    // Renaming the table makes any statement on it fail during processing, after the review was
    // already read successfully.
    db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA RENAME TO ITEM_PAGAMENTO_TRANSFERENCIA_X"));
    // A non-fatal check, so the table gets its name back even when no exception comes and the
    // final comparison can still read it.
    EXPECT_THROW(form->ProcessaRetorno(), Exception);
    db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA_X RENAME TO ITEM_PAGAMENTO_TRANSFERENCIA"));
    EXPECT_EQ(EstadoItens(), antes);
}

}  // namespace

namespace {

TEST(BancoAnteriorTest, ADatabaseMadeBeforeTheReturnColumnsGetsThem)
{
    QTemporaryDir pasta;
    TEngine* db = suitedb::Open(pasta.path());
    // The tables as a database of an earlier version holds them.
    suitedb::ExecScript(db, QStringLiteral(
        "DROP TABLE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO;"
        "CREATE TABLE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO INTEGER PRIMARY KEY, SEQUENCIAL_PAGAMENTO INTEGER NOT NULL,"
        " SEQUENCIAL_TITULO_PAGAR INTEGER NOT NULL, ID_TITULO_PAGAR_MODALIDADE INTEGER, RETORNO VARCHAR(1), DATA_RETORNO DATE,"
        " OCORRENCIA_RETORNO VARCHAR(100));"
        "DROP TABLE KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA;"
        "CREATE TABLE KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO INTEGER PRIMARY KEY, SEQUENCIAL_PAGAMENTO INTEGER NOT NULL,"
        " SEQUENCIAL_CONTA_CORRENTE_DESTINO INTEGER NOT NULL, VALOR NUMBER(15,2) NOT NULL, RETORNO VARCHAR(1));"
        "INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_CORRENTE_DESTINO, VALOR)"
        " VALUES (6, 1, 3, 5000);"
        "UPDATE main.SCHEMA_VERSION SET VERSAO = 1;"));
    // The upgrade runs when a database is opened, so it must be closed and opened again after the
    // version is set back to 1. The old pointer is not used past this point.
    suitedb::Close(db);
    db = suitedb::Open(pasta.path());
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('ITEM_PAGAMENTO_ELETRONICO', 'KORVU_FIN')"
                                                     " WHERE name = 'SITUACAO_RETORNO'")).toInt(), 1);
    // In SQLite "||" binds tighter than IS NULL, so this tests whether the joined value is null.
    // The query also fails unless both columns exist; with the identifier shown to be 6 below, the
    // null part is SITUACAO_RETORNO.
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT ID_ITEM_PAGAMENTO_TRANSF || SITUACAO_RETORNO IS NULL"
                                                     " FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA")).toInt(), 1);
    // The upgrade must fill the new identifier for rows that already existed, here from item
    // number 6. A column added but left null would read as 0.
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT ID_ITEM_PAGAMENTO_TRANSF FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA")).toInt(), 6);
    // Closed before the temporary folder goes out of scope, because its destructor deletes the
    // database files.
    suitedb::Close(db);
}

}  // namespace
