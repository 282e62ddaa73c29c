// The simulator's interface texts in French, German, Italian, Spanish and
// Korean, row by row with the English file's numbers; the English text is
// the comment above each row. The columns of the data output lines (after
// the first '|') are the short codes and units of the output file and stay
// as they are.
#include "dk_lang.h"

const std::vector<dk_translation> dk_avimber_texts = {
    // heading|deg
    {0, {"cap|deg", "Kurs|deg", "prua|deg", "rumbo|deg", "방위|deg"}},
    // altitude|ft msl
    {1, {"altitude|ft msl", "Höhe|ft msl", "quota|ft msl", "altitud|ft msl", "고도|ft msl"}},
    // speed|kt
    {2, {"vitesse|kt", "Fahrt|kt", "velocità|kt", "velocidad|kt", "속도|kt"}},
    // none|pitch|roll|yaw|throttle|collective|left brake|right brake|prop|mixture|carb heat|thrust vector|wing sweep
    {3, {"aucun|tangage|roulis|lacet|gaz|collectif|frein gauche|frein droit|hélice|mélange|réch. carbu|vect. poussée|flèche aile", "keine|Nicken|Rollen|Gieren|Gashebel|Kollektiv|Bremse links|Bremse rechts|Prop|Gemisch|Vergaserhzg.|Schubvektor|Pfeilung", "nessuno|beccheggio|rollio|imbardata|manetta|collettivo|freno sin.|freno des.|elica|miscela|risc. carb.|vett. spinta|freccia ala", "ninguno|cabeceo|alabeo|guiñada|gases|colectivo|freno izq.|freno der.|hélice|mezcla|calef. carb.|vect. empuje|flecha ala", "없음|피치|롤|요|스로틀|콜렉티브|좌브레이크|우브레이크|프롭|혼합기|기화기열|추력편향|후퇴각"}},
    // |reverse
    {6, {"|inverse", "|umkehren", "|inverti", "|invertir", "|반전"}},
    // nothing
    {7, {"rien", "nichts", "niente", "nada", "없음"}},
    // engage starters
    {8, {"engager démarreurs", "Anlasser betätigen", "inserire avviatori", "activar arranques", "시동기 작동"}},
    // engage starter #1
    {9, {"engager démarreur #1", "Anlasser #1 betätigen", "inserire avviatore #1", "activar arranque #1", "시동기 #1 작동"}},
    // engage starter #2
    {10, {"engager démarreur #2", "Anlasser #2 betätigen", "inserire avviatore #2", "activar arranque #2", "시동기 #2 작동"}},
    // engage starter #3
    {11, {"engager démarreur #3", "Anlasser #3 betätigen", "inserire avviatore #3", "activar arranque #3", "시동기 #3 작동"}},
    // engage starter #4
    {12, {"engager démarreur #4", "Anlasser #4 betätigen", "inserire avviatore #4", "activar arranque #4", "시동기 #4 작동"}},
    // engage starter #5
    {13, {"engager démarreur #5", "Anlasser #5 betätigen", "inserire avviatore #5", "activar arranque #5", "시동기 #5 작동"}},
    // engage starter #6
    {14, {"engager démarreur #6", "Anlasser #6 betätigen", "inserire avviatore #6", "activar arranque #6", "시동기 #6 작동"}},
    // engage starter #7
    {15, {"engager démarreur #7", "Anlasser #7 betätigen", "inserire avviatore #7", "activar arranque #7", "시동기 #7 작동"}},
    // engage starter #8
    {16, {"engager démarreur #8", "Anlasser #8 betätigen", "inserire avviatore #8", "activar arranque #8", "시동기 #8 작동"}},
    // throttle up
    {17, {"augmenter gaz", "Gas erhöhen", "manetta su", "más gases", "스로틀 증가"}},
    // throttle down
    {18, {"réduire gaz", "Gas verringern", "manetta giù", "menos gases", "스로틀 감소"}},
    // prop up
    {19, {"hélice +", "Propeller +", "elica +", "hélice +", "프롭 증가"}},
    // prop down
    {20, {"hélice -", "Propeller -", "elica -", "hélice -", "프롭 감소"}},
    // mixture up
    {21, {"mélange +", "Gemisch +", "miscela +", "mezcla +", "혼합기 증가"}},
    // mixture down
    {22, {"mélange -", "Gemisch -", "miscela -", "mezcla -", "혼합기 감소"}},
    // toggle carb heat
    {23, {"basculer réch. carbu", "Vergaserhzg. ein/aus", "commuta risc. carb.", "alternar calef. carb.", "기화기열 전환"}},
    // carb heat on
    {24, {"réch. carbu marche", "Vergaserhzg. ein", "risc. carb. acceso", "calef. carb. on", "기화기열 켬"}},
    // carb heat off
    {25, {"réch. carbu arrêt", "Vergaserhzg. aus", "risc. carb. spento", "calef. carb. off", "기화기열 끔"}},
    // toggle thrust reversers
    {26, {"basculer inverseurs", "Schubumkehr ein/aus", "commuta inversori", "alternar reversores", "역추력 전환"}},
    // pitch trim up
    {27, {"compens. à cabrer", "Höhentrimm. hoch", "trim a cabrare", "compens. arriba", "피치트림 상"}},
    // pitch trim down
    {28, {"compens. à piquer", "Höhentrimm. tief", "trim a picchiare", "compens. abajo", "피치트림 하"}},
    // rotor trim up
    {29, {"trim rotor haut", "Rotortrimm. hoch", "trim rotore su", "trim rotor arriba", "로터트림 상"}},
    // rotor trim down
    {30, {"trim rotor bas", "Rotortrimm. tief", "trim rotore giù", "trim rotor abajo", "로터트림 하"}},
    // rudder trim left
    {31, {"compens. dir. gauche", "Seitentrimm. links", "trim timone sinistra", "compens. timón izq.", "방향타트림 좌"}},
    // rudder trim center
    {32, {"compens. dir. centre", "Seitentrimm. Mitte", "trim timone centro", "compens. timón centro", "방향타트림 중앙"}},
    // rudder trim right
    {33, {"compens. dir. droite", "Seitentrimm. rechts", "trim timone destra", "compens. timón der.", "방향타트림 우"}},
    // aileron trim left
    {34, {"compens. ailer. gauche", "Quertrimm. links", "trim alettoni sinistra", "compens. alerón izq.", "보조익트림 좌"}},
    // aileron trim center
    {35, {"compens. ailer. centre", "Quertrimm. Mitte", "trim alettoni centro", "compens. alerón centro", "보조익트림 중앙"}},
    // aileron trim right
    {36, {"compens. ailer. droite", "Quertrimm. rechts", "trim alettoni destra", "compens. alerón der.", "보조익트림 우"}},
    // rudder left
    {37, {"direction gauche", "Seitenr. links", "timone sinistra", "timón izquierda", "방향타 좌"}},
    // rudder right
    {38, {"direction droite", "Seitenr. rechts", "timone destra", "timón derecha", "방향타 우"}},
    // look forward / up
    {39, {"regard avant / haut", "Blick nach vorn / oben", "guarda avanti / su", "mirar adelante / arriba", "전방 보기 / 위"}},
    // look down / down
    {40, {"regard bas / bas", "Blick nach unten / ab", "guarda giù / giù", "mirar abajo / abajo", "아래 보기 / 아래"}},
    // look left / left
    {41, {"regard gauche / gauche", "Blick links / links", "guarda sinistra / sinistra", "mirar izquierda / izquierda", "좌측 보기 / 좌"}},
    // look right / right
    {42, {"regard droite / droite", "Blick rechts / rechts", "guarda destra / destra", "mirar derecha / derecha", "우측 보기 / 우"}},
    // glance left
    {43, {"coup d'œil gauche", "kurz nach links", "occhiata a sinistra", "vistazo izquierda", "좌측 흘깃 보기"}},
    // glance right
    {44, {"coup d'œil droite", "kurz nach rechts", "occhiata a destra", "vistazo derecha", "우측 흘깃 보기"}},
    // extra visual view
    {45, {"vue visuel annexe", "Zusatzsicht", "vista visiva extra", "vista visual extra", "추가 시야"}},
    // forward view with HUD
    {46, {"vue avant avec HUD", "Sicht vorn mit HUD", "vista avanti con HUD", "vista frontal con HUD", "HUD 전방 시야"}},
    // toggle see-thru panel
    {47, {"tableau transparent on/off", "Durchsicht-Panel ein/aus", "commuta pannello trasparente", "alternar panel transparente", "투명 계기판 전환"}},
    // tower view
    {48, {"vue de la tour", "Turmansicht", "vista dalla torre", "vista desde torre", "관제탑 시점"}},
    // runway view
    {49, {"vue de la piste", "Pistenansicht", "vista pista", "vista de pista", "활주로 시점"}},
    // chase view
    {50, {"vue poursuite", "Verfolgeransicht", "vista inseguimento", "vista persecución", "추적 시점"}},
    // circle view
    {51, {"vue circulaire", "Rundumansicht", "vista circolare", "vista circular", "선회 시점"}},
    // circle view with panel
    {52, {"vue circulaire avec tableau", "Rundumansicht mit Panel", "vista circolare con pannello", "vista circular con panel", "계기판 선회 시점"}},
    // linear spot view
    {53, {"vue fixe linéaire", "lineare Standansicht", "vista fissa lineare", "vista fija lineal", "직선 고정 시점"}},
    // flaps up a notch
    {54, {"volets rentrer un cran", "Landeklappen eine Stufe ein", "flap su di una tacca", "flaps arriba un punto", "플랩 한 단 올림"}},
    // flaps down a notch
    {55, {"volets sortir un cran", "Landeklappen eine Stufe aus", "flap giù di una tacca", "flaps abajo un punto", "플랩 한 단 내림"}},
    // vector or sweep aft
    {56, {"vecteur ou flèche arrière", "Vektor oder Pfeilung zurück", "vettore o freccia indietro", "vector o flecha atrás", "편향/후퇴각 후방"}},
    // vector or sweep forward
    {57, {"vecteur ou flèche avant", "Vektor oder Pfeilung vor", "vettore o freccia avanti", "vector o flecha adelante", "편향/후퇴각 전방"}},
    // toggle landing gear
    {58, {"rentrer/sortir le train", "Fahrwerk ein/aus", "commuta carrello", "alternar tren de aterrizaje", "착륙장치 전환"}},
    // landing gear up
    {59, {"rentrer le train", "Fahrwerk einfahren", "carrello su", "tren arriba", "착륙장치 올림"}},
    // landing gear down
    {60, {"sortir le train", "Fahrwerk ausfahren", "carrello giù", "tren abajo", "착륙장치 내림"}},
    // left brake
    {61, {"frein gauche", "Bremse links", "freno sinistro", "freno izquierdo", "좌 브레이크"}},
    // right brake
    {62, {"frein droit", "Bremse rechts", "freno destro", "freno derecho", "우 브레이크"}},
    // regular brakes
    {63, {"freins normaux", "normale Bremsen", "freni normali", "frenos normales", "일반 제동"}},
    // max brakes
    {64, {"freinage max", "Vollbremsung", "frenata max", "frenado máximo", "최대 제동"}},
    // toggle speedbrakes
    {65, {"aérofreins on/off", "Luftbremsen ein/aus", "commuta aerofreni", "alternar aerofrenos", "스피드브레이크 전환"}},
    // speed hold
    {66, {"maintien vitesse", "Fahrt halten", "mantenim. velocità", "mantener velocidad", "속도 유지"}},
    // altitude hold
    {67, {"maintien altitude", "Höhe halten", "mantenim. quota", "mantener altitud", "고도 유지"}},
    // vertical speed hold
    {68, {"maintien vitesse vert.", "Steigrate halten", "mantenim. vel. verticale", "mantener vel. vertical", "승강률 유지"}},
    // heading hold
    {69, {"maintien cap", "Kurs halten", "mantenim. prua", "mantener rumbo", "방위 유지"}},
    // autopilot off
    {70, {"pilote auto coupé", "Autopilot aus", "autopilota spento", "autopiloto apagado", "자동조종 해제"}},
    // start / stop timer
    {71, {"chrono marche / arrêt", "Stoppuhr Start / Stopp", "cronometro avvio / stop", "cronómetro inicio / parada", "타이머 시작 / 정지"}},
    // reset timer
    {72, {"remise à zéro chrono", "Stoppuhr zurücksetzen", "azzera cronometro", "reiniciar cronómetro", "타이머 초기화"}},
    // ECAM page up
    {73, {"ECAM page précédente", "ECAM Seite hoch", "ECAM pagina su", "ECAM página arriba", "ECAM 페이지 위"}},
    // ECAM page down
    {74, {"ECAM page suivante", "ECAM Seite runter", "ECAM pagina giù", "ECAM página abajo", "ECAM 페이지 아래"}},
    // toggle FADEC
    {75, {"basculer FADEC", "FADEC ein/aus", "commuta FADEC", "alternar FADEC", "FADEC 전환"}},
    // toggle yaw damper
    {76, {"amortisseur de lacet on/off", "Gierdämpfer ein/aus", "commuta smorzatore imbardata", "alternar amortiguador de guiñada", "요댐퍼 전환"}},
    // toggle artificial stability
    {77, {"stabilité artificielle on/off", "künstliche Stabilität ein/aus", "commuta stabilità artificiale", "alternar estabilidad artificial", "인공안정 전환"}},
    // deploy parachute
    {78, {"déployer parachute", "Fallschirm auslösen", "apri paracadute", "desplegar paracaídas", "낙하산 전개"}},
    // fire JATO
    {79, {"allumer JATO", "JATO zünden", "accendi JATO", "disparar JATO", "JATO 점화"}},
    // toggle arresting hook
    {80, {"crosse d'appontage on/off", "Fanghaken ein/aus", "commuta gancio d'arresto", "alternar gancho de detención", "어레스팅 후크 전환"}},
    // jettison load
    {81, {"larguer charge", "Last abwerfen", "sgancia carico", "lanzar carga", "화물 투하"}},
    // toggle fuel dump
    {82, {"vidange carburant on/off", "Treibstoffablass ein/aus", "commuta scarico carburante", "alternar vaciado de combustible", "연료 방출 전환"}},
    // toggle smoke
    {83, {"fumigènes on/off", "Rauch ein/aus", "commuta fumo", "alternar humo", "연막 전환"}},
    // rotor pre-rotate
    {84, {"prérotation rotor", "Rotor vordrehen", "prerotazione rotore", "prerrotación del rotor", "로터 예비회전"}},
    // release brakes to roll
    {85, {"lâcher freins pour rouler", "Bremsen lösen zum Rollen", "rilascia freni per rullare", "soltar frenos para rodar", "제동 해제 후 활주"}},
    // hold prop 2 setting
    {86, {"maintenir réglage hélice 2", "Propeller 2 Einstellung halten", "mantieni regolazione elica 2", "mantener ajuste hélice 2", "프롭 2 설정 유지"}},
    // mean time|min
    {89, {"temps moyen|min", "mittlere Zeit|min", "tempo medio|min", "tiempo medio|min", "평균시간|min"}},
    // fail in|min
    {90, {"panne dans|min", "Ausfall in|min", "guasto tra|min", "falla en|min", "고장까지|min"}},
    // fail at|kias
    {91, {"panne à|kias", "Ausfall bei|kias", "guasto a|kias", "falla a|kias", "고장 속도|kias"}},
    // fail at|m msl
    {92, {"panne à|m msl", "Ausfall bei|m msl", "guasto a|m msl", "falla a|m msl", "고장 고도|m msl"}},
    // MTBF|mean time|exact time|at speed|at altitude|on key|INOP
    {93, {"MTBF|temps moyen|temps exact|à vitesse|à altitude|sur touche|INOP", "MTBF|mittl. Zeit|genaue Zeit|bei Fahrt|bei Höhe|auf Taste|INOP", "MTBF|tempo medio|tempo esatto|a velocità|a quota|su tasto|INOP", "MTBF|tiempo medio|tiempo exacto|a velocidad|a altitud|con tecla|INOP", "MTBF|평균|정확시간|속도|고도|키|INOP"}},
    // |always start Avimber in this screen
    {94, {"|toujours démarrer Avimber sur cet écran", "|Avimber immer mit diesem Fenster starten", "|avvia sempre Avimber in questa schermata", "|iniciar siempre Avimber en esta pantalla", "|항상 이 화면에서 Avimber 시작"}},
    // |set time from the computer clock
    {95, {"|régler l'heure sur l'ordinateur", "|Zeit von der Computeruhr übernehmen", "|imposta l'ora dall'orologio del computer", "|tomar la hora del reloj del ordenador", "|컴퓨터 시계로 시간 설정"}},
    // |use Real-Weather
    {96, {"|utiliser Real-Weather", "|Real-Weather verwenden", "|usa Real-Weather", "|usar Real-Weather", "|Real-Weather 사용"}},
    // scan every|sec
    {97, {"lire chaque|sec", "Abfrage alle|sec", "leggi ogni|sec", "leer cada|sec", "검색 주기|sec"}},
    // limit vis to|nm
    {98, {"limiter visi à|nm", "Sicht begrenzen|nm", "limita visib. a|nm", "limitar visib. a|nm", "시정 제한|nm"}},
    // The Real-Weather file 'metar.rwx' was found in the Avimber folder. Turn on Real-Weather to fly in the weather it reports.
    {99, {"Le fichier Real-Weather 'metar.rwx' a été trouvé dans le dossier d'Avimber. Activez Real-Weather pour voler dans la météo qu'il indique.", "Die Real-Weather-Datei 'metar.rwx' wurde im Avimber-Ordner gefunden. Schalten Sie Real-Weather ein, um im gemeldeten Wetter zu fliegen.", "Il file Real-Weather 'metar.rwx' è stato trovato nella cartella di Avimber. Attiva Real-Weather per volare con il meteo che riporta.", "Se encontró el archivo Real-Weather 'metar.rwx' en la carpeta de Avimber. Active Real-Weather para volar con el tiempo que informa.", "Avimber 폴더에서 Real-Weather 파일 'metar.rwx'를 찾았습니다. 보고된 기상에서 비행하려면 Real-Weather를 켜십시오."}},
    // No Real-Weather file 'metar.rwx' is in the Avimber folder. Put a current one there to fly in real weather.
    {100, {"Aucun fichier Real-Weather 'metar.rwx' dans le dossier d'Avimber. Placez-y un fichier récent pour voler dans la météo réelle.", "Keine Real-Weather-Datei 'metar.rwx' im Avimber-Ordner. Legen Sie eine aktuelle dort ab, um im echten Wetter zu fliegen.", "Nessun file Real-Weather 'metar.rwx' nella cartella di Avimber. Inseriscine uno aggiornato per volare con il meteo reale.", "No hay archivo Real-Weather 'metar.rwx' en la carpeta de Avimber. Coloque uno actual allí para volar con el tiempo real.", "Avimber 폴더에 Real-Weather 파일 'metar.rwx'가 없습니다. 실제 기상에서 비행하려면 최신 파일을 넣으십시오."}},
};
