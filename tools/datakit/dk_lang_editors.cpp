// The companion programs' interface texts in French, German, Italian,
// Spanish and Korean, one row per text number of the English files:
//   {number, {French, German, Italian, Spanish, Korean}}
// Names of units, identifiers and the '|' between a label and its unit stay
// as in English.
#include "dk_lang.h"

// Supplies the translated interface texts of four programs as constant tables, one vector per
// program and no functions. A row pairs a text number with five strings whose meaning rests on
// position alone: French, German, Italian, Spanish, Korean; swapping two still compiles but puts a
// text under the wrong language. Numbers are unique only within a table: 0 is a planned altitude
// in one and a Reynolds number in another, so a lookup has to start from the right program's
// table. The vectors are filled during static initialisation, so static initialisers in other
// source files cannot count on finding them ready.
const std::vector<dk_translation> dk_frameforge_texts = {
    // the shell's windows
    {600, {"Message de Frameforge", "Frameforge-Meldung", "Messaggio di Frameforge", "Mensaje de Frameforge", "Frameforge 메시지"}},
    {601, {"Choisir un fichier", "Datei wählen", "Scegli un file", "Elegir un archivo", "파일 선택"}},
    {602, {"OK", "OK", "OK", "Aceptar", "확인"}},
    {605, {"Dossier parent", "Ordner nach oben", "Cartella superiore", "Carpeta superior", "상위 폴더"}},
    {606, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
    {607, {"Enregistrer", "Speichern", "Salva", "Guardar", "저장"}},
    {608, {"Ne pas enregistrer", "Nicht speichern", "Non salvare", "No guardar", "저장 안 함"}},
    {609, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
};

// Rows 601 to 609 repeat the Frameforge ones word for word, and only 600, which carries the
// program's name, differs. The tables share no storage, so a changed wording for a shell text has
// to be made in all four to stay uniform. Numbers 606 and 609 read the same in all five languages
// yet remain separate rows, because each is keyed by its own number.
const std::vector<dk_translation> dk_terraforge_texts = {
    // the shell's windows
    {600, {"Message de Terraforge", "Terraforge-Meldung", "Messaggio di Terraforge", "Mensaje de Terraforge", "Terraforge 메시지"}},
    {601, {"Choisir un fichier", "Datei wählen", "Scegli un file", "Elegir un archivo", "파일 선택"}},
    {602, {"OK", "OK", "OK", "Aceptar", "확인"}},
    {605, {"Dossier parent", "Ordner nach oben", "Cartella superiore", "Carpeta superior", "상위 폴더"}},
    {606, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
    {607, {"Enregistrer", "Speichern", "Salva", "Guardar", "저장"}},
    {608, {"Ne pas enregistrer", "Nicht speichern", "Non salvare", "No guardar", "저장 안 함"}},
    {609, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
};

// The program's own texts count up from 0 and the shell's texts start at 600, so new rows of its
// own can follow 1 without touching the shared numbers. Neither 0 nor 1 has a '|', so these are
// plain texts with no unit part.
const std::vector<dk_translation> dk_meteoforge_texts = {
    {0, {"Altitude prévue", "Geplante Flughöhe", "Quota pianificata", "Altitud prevista", "계획 고도"}},
    {1, {"Obtenir le briefing", "Briefing abrufen", "Ottieni il briefing", "Obtener el briefing", "브리핑 받기"}},
    {600, {"Message de Meteoforge", "Meteoforge-Meldung", "Messaggio di Meteoforge", "Mensaje de Meteoforge", "Meteoforge 메시지"}},
    {601, {"Choisir un fichier", "Datei wählen", "Scegli un file", "Elegir un archivo", "파일 선택"}},
    {602, {"OK", "OK", "OK", "Aceptar", "확인"}},
    {605, {"Dossier parent", "Ordner nach oben", "Cartella superiore", "Carpeta superior", "상위 폴더"}},
    {606, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
    {607, {"Enregistrer", "Speichern", "Salva", "Guardar", "저장"}},
    {608, {"Ne pas enregistrer", "Nicht speichern", "Non salvare", "No guardar", "저장 안 함"}},
    {609, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
};

// Rows 0 to 25 are label and unit joined by '|', and the bar stays even where no unit follows. Row
// 18 in French, "Cm alpha 2|deg", splits into the label "Cm alpha 2" and the unit "deg"; row 12,
// "Cx à 10 deg|", has "deg" inside its label and an empty unit. Coefficient symbols follow each
// language's usage: lift and drag are Cz and Cx in French, ca and cw in German, Cl and Cd in
// Italian and Spanish, and mostly words in Korean. A new row should keep to the same symbols. The
// shell rows from 600 on have no bar.
const std::vector<dk_translation> dk_camberforge_texts = {
    {0, {"Reynolds|million", "Reynolds|million", "Reynolds|million", "Reynolds|million", "레이놀즈수|million"}},
    {1, {"épaisseur rel.|", "rel. Dicke|", "spessore rel.|", "espesor rel.|", "두께비|"}},
    {2, {"Mach diverg.|", "Mach Divergenz|", "Mach diverg.|", "Mach diverg.|", "항력발산 마하|"}},
    {3, {"Cz origine|", "ca-Achsabschn.|", "Cl intercetta|", "Cl intersec.|", "양력 절편|"}},
    {4, {"pente de Cz|", "ca-Steigung|", "pendenza Cl|", "pendiente Cl|", "양력 기울기|"}},
    {5, {"exposant Cz|", "ca-Exponent|", "esponente Cl|", "exponente Cl|", "양력 지수|"}},
    {6, {"Cz max|", "ca max|", "Cl max|", "Cl máx|", "최대 양력계수|"}},
    {7, {"chute décroch.|", "Abrissabfall|", "calo stallo|", "caída pérdida|", "실속 감소|"}},
    {8, {"expos. décroch.|", "Abrissexponent|", "esp. stallo|", "exp. pérdida|", "실속 지수|"}},
    {9, {"chute décroch. 2|", "Abrissabfall 2|", "calo stallo 2|", "caída pérdida 2|", "실속 감소 2|"}},
    {10, {"Cx min|", "cw min|", "Cd min|", "Cd mín|", "최소 항력계수|"}},
    {11, {"Cz à Cx min|", "ca bei cw min|", "Cl a Cd min|", "Cl en Cd mín|", "최소 항력 양력계수|"}},
    {12, {"Cx à 10 deg|", "cw bei 10 deg|", "Cd a 10 deg|", "Cd a 10 deg|", "10 deg 항력계수|"}},
    {13, {"exposant Cx|", "cw-Exponent|", "esponente Cd|", "exponente Cd|", "항력 지수|"}},
    {14, {"Cz cuvette|", "ca Laminardelle|", "Cl sacca lam.|", "Cl cubeta|", "버킷 양력계수|"}},
    {15, {"largeur cuvette|", "Breite Delle|", "largh. sacca|", "ancho cubeta|", "버킷 폭|"}},
    {16, {"prof. cuvette|", "Tiefe Delle|", "prof. sacca|", "prof. cubeta|", "버킷 깊이|"}},
    {17, {"expos. cuvette|", "Exponent Delle|", "esp. sacca|", "exp. cubeta|", "버킷 지수|"}},
    {18, {"Cm alpha 2|deg", "cm Alpha 2|deg", "Cm alfa 2|deg", "Cm alfa 2|deg", "Cm 받음각 2|deg"}},
    {19, {"Cm alpha 3|deg", "cm Alpha 3|deg", "Cm alfa 3|deg", "Cm alfa 3|deg", "Cm 받음각 3|deg"}},
    {20, {"Cm à -20 deg|", "cm bei -20 deg|", "Cm a -20 deg|", "Cm a -20 deg|", "-20 deg Cm|"}},
    {21, {"Cm 2|", "cm 2|", "Cm 2|", "Cm 2|", "Cm 2|"}},
    {22, {"Cm 3|", "cm 3|", "Cm 3|", "Cm 3|", "Cm 3|"}},
    {23, {"Cm à +20 deg|", "cm bei +20 deg|", "Cm a +20 deg|", "Cm a +20 deg|", "+20 deg Cm|"}},
    {24, {"décroch. nég.|deg", "Abriss neg.|deg", "stallo neg.|deg", "pérdida neg.|deg", "음 실속|deg"}},
    {25, {"décroch. pos.|deg", "Abriss pos.|deg", "stallo pos.|deg", "pérdida pos.|deg", "양 실속|deg"}},
    {600, {"Message de Camberforge", "Camberforge-Meldung", "Messaggio di Camberforge", "Mensaje de Camberforge", "Camberforge 메시지"}},
    {601, {"Choisir un fichier", "Datei wählen", "Scegli un file", "Elegir un archivo", "파일 선택"}},
    {602, {"OK", "OK", "OK", "Aceptar", "확인"}},
    {605, {"Dossier parent", "Ordner nach oben", "Cartella superiore", "Carpeta superior", "상위 폴더"}},
    {606, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
    {607, {"Enregistrer", "Speichern", "Salva", "Guardar", "저장"}},
    {608, {"Ne pas enregistrer", "Nicht speichern", "Non salvare", "No guardar", "저장 안 함"}},
    {609, {"Annuler", "Abbrechen", "Annulla", "Cancelar", "취소"}},
};
