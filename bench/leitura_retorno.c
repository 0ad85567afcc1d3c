/* What a short program written without the module does with a CNAB 240 payment return: reads the
 * file line by line and, for each segment A, looks its payment item up by the number the company
 * gave it (positions 74-93), printing one line per record (number, title, amount, date, codes).
 * The limit the whole `korvu-host retorno` is measured against (bench_retorno).
 *
 *   leitura_retorno sqlite FOLDER FILE      the embedded database's folder (KORVU_FIN.db in it)
 *   leitura_retorno postgresql CONNINFO FILE
 *
 * Exits 0 when every segment A found its item, 1 otherwise, 2 on a wrong call or database. */
#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* const kSql =
    "SELECT SEQUENCIAL_TITULO_PAGAR FROM %sITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %s";

/* The field of positions de..ate (counted from 1) of a line, without the blanks after it. */
static void campo(const char* linha, int de, int ate, char* saida)
{
    int n = ate - de + 1;
    memcpy(saida, linha + de - 1, (size_t)n);
    while (n > 0 && saida[n - 1] == ' ')
        --n;
    saida[n] = '\0';
}

int main(int argc, char** argv)
{
    if (argc != 4 || (strcmp(argv[1], "sqlite") != 0 && strcmp(argv[1], "postgresql") != 0)) {
        fprintf(stderr, "uso: leitura_retorno sqlite PASTA ARQUIVO | postgresql CONEXAO ARQUIVO\n");
        return 2;
    }
    const int servidor = strcmp(argv[1], "postgresql") == 0;
    sqlite3* db = NULL;
    sqlite3_stmt* st = NULL;
    PGconn* pg = NULL;
    char sql[256];
    if (servidor) {
        pg = PQconnectdb(argv[2]);
        if (PQstatus(pg) != CONNECTION_OK) {
            fprintf(stderr, "%s", PQerrorMessage(pg));
            return 2;
        }
        snprintf(sql, sizeof sql, kSql, "korvu_fin.", "$1::bigint");
        PGresult* r = PQprepare(pg, "item", sql, 1, NULL);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            fprintf(stderr, "%s", PQerrorMessage(pg));
            return 2;
        }
        PQclear(r);
    } else {
        char caminho[4096];
        snprintf(caminho, sizeof caminho, "%s/KORVU_FIN.db", argv[2]);
        if (sqlite3_open_v2(caminho, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) {
            fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 2;
        }
        snprintf(sql, sizeof sql, kSql, "", "?1");
        if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) != SQLITE_OK) {
            fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 2;
        }
    }
    FILE* f = fopen(argv[3], "rb");
    if (!f) {
        perror(argv[3]);
        return 2;
    }
    char linha[1024], numero[21], valor[16], data[9], codigos[11];
    long registros = 0, achados = 0;
    while (fgets(linha, sizeof linha, f)) {
        if (strlen(linha) < 240 || linha[7] != '3' || linha[13] != 'A')
            continue;
        ++registros;
        campo(linha, 74, 93, numero);
        campo(linha, 163, 177, valor);
        campo(linha, 155, 162, data);
        campo(linha, 231, 240, codigos);
        long long titulo = -1;
        if (servidor) {
            const char* valores[1] = {numero};
            PGresult* r = PQexecPrepared(pg, "item", 1, valores, NULL, NULL, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
                titulo = atoll(PQgetvalue(r, 0, 0));
            PQclear(r);
        } else {
            sqlite3_bind_int64(st, 1, atoll(numero));
            if (sqlite3_step(st) == SQLITE_ROW)
                titulo = sqlite3_column_int64(st, 0);
            sqlite3_reset(st);
        }
        if (titulo < 0)
            continue;
        ++achados;
        printf("%s\t%lld\t%s\t%s\t%s\n", numero, titulo, valor, data, codigos);
    }
    fclose(f);
    if (servidor)
        PQfinish(pg);
    else {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    return registros > 0 && achados == registros ? 0 : 1;
}
